#include <QDir>

#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "framework/Text.h"
#include "questionnaire/PageFlow.h"

namespace {

// The run's first save that fails says so; the test goes on, and later failures are silent.
void SayProgressUnsaved(const QString& folder) {
    if (Module1::ProgressUnsavedShown) return;
    Module1::ProgressUnsavedShown = true;
    fw::MsgBox(QStringLiteral("Your progress cannot be saved in the folder \"") + QDir::toNativeSeparators(folder) +
               QStringLiteral("\". You can go on with the test, but if the program is closed it cannot be resumed "
                              "later."));
}

// Writes the two lines as the new "Progress.dat", which replaces the old one only once it is
// complete; false when it could not be created or written, and the old file then stays.
bool WriteProgressFile(const fw::FolderItemPtr& item, const QString& answers, const QString& saved) {
    const std::unique_ptr<fw::TextOutputStream> out = fw::TextOutputStream::Create(item);
    if (!out) return false;
    out->WriteLine(answers);
    out->WriteLine(saved);
    return out->Close();
}

} // namespace

namespace Module1 {

void Save_Test() {
    const fw::Date now;

    const fw::FolderItemPtr documents = fw::SpecialFolder::Documents();
    if (!documents) {
        SayProgressUnsaved(fw::SpecialFolder::DocumentsPath());
        return;
    }
    const fw::FolderItemPtr item = documents->Child(QStringLiteral("Progress.dat"));
    if (!item) return;

    // Built in full before the file is started: the loop yields, and no file is open across a
    // yield.
    QString answers;
    answers.reserve(NumQuestions * 8);
    for (N = 1; N <= NumQuestions; ++N) {
        answers += fw::Str(N);
        answers += QLatin1Char(':');
        answers += Questions(N, ChosenOption);
        answers += QLatin1Char('~');
        fw::DoEvents();
    }

    const QString saved = fw::Format(now.Day(), QStringLiteral("00")) + fw::Format(now.Month(), QStringLiteral("00")) +
                          fw::Format(now.Year(), QStringLiteral("0000")) + fw::Format(now.Hour(), QStringLiteral("00")) +
                          fw::Format(now.Minute(), QStringLiteral("00")) + fw::Format(now.Second(), QStringLiteral("00"));
    // The page change goes on either way; the box comes once the file is closed.
    if (!WriteProgressFile(item, answers, saved)) SayProgressUnsaved(documents->Path());
}

} // namespace Module1
