#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Files.h"
#include "framework/Text.h"
#include "questionnaire/TestWindow.h"

void TestWindow::Event_Open() {
    // Reached through the accessor: this window is already its instance.
    TestWindow& window = Test();
    window.SetWidth(620);
    window.Progress_Bar().SetWidth(1);
    window.TimeLeft().SetText(QString());

    for (Module1::N = 1; Module1::N <= Module1::kLastQuestionRow; ++Module1::N) {
        for (int column = 1; column <= 7; ++column) Module1::Questions(Module1::N, column) = QString();
        for (int column = 1; column <= 5; ++column) Module1::OptionText(Module1::N, column) = QString();
        // Two options of the bank have no weight of their own and keep this 0.
        for (int column = 1; column <= 5; ++column) Module1::Weighting(Module1::N, column) = 0;
        fw::DoEvents();
    }
    Module1::ResumePage = 0;

    window.InfoPanel().SetVisible(false);
    window.RightShadow().SetVisible(false);
    window.BottomShadow().SetVisible(false);

    // The optional window position: left on line 1, top on line 2. A file that is absent or
    // cannot be read is passed over; a line that is not a number gives 0.
    const fw::FolderItemPtr position = fw::GetFolderItem(QStringLiteral("Test.dat"));
    if (position && position->Exists()) {
        if (auto in = fw::TextInputStream::Open(position)) {
            window.SetLeft(fw::ToInt32(fw::Val(in->ReadLine())));
            window.SetTop(fw::ToInt32(fw::Val(in->ReadLine())));
            in->Close();
        }
    }

    Module1::FillBank();

    Module1::NumQuestions = 0;
    for (Module1::N = 1; Module1::N <= Module1::kLastQuestionRow; ++Module1::N) {
        if (!Module1::Questions(Module1::N, Module1::SectionHeading).isEmpty()) ++Module1::NumQuestions;
        fw::DoEvents();
    }
}
