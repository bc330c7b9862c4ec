// The questionnaire window's first activation: its shown width and place, the platform's
// text sizes, and the offer to resume an unfinished test or to view the stored analysis.

#include "analysis/Analysis.h"
#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "framework/Text.h"
#include "questionnaire/PageFlow.h"
#include "questionnaire/ProgressFile.h"
#include "questionnaire/TestWindow.h"

#include <optional>

namespace {

constexpr int kShownWidth = 620;

void HideStartPage(TestWindow& w) {
    w.Logo().SetVisible(false);
    w.Details().SetVisible(false);
    w.Start_Button().SetVisible(false);
    w.Disclaimer().SetVisible(false);
    w.Copyright().SetVisible(false);
}

void ApplyPlatformTextSizes(TestWindow& w) {
    if (fw::TextEquals(Module1::Platform, QStringLiteral("Windows"))) return; // the design sizes stay
    double details = 0, disclaimer = 0, question = 0, info = 0, option = 0;
    if (fw::TextEquals(Module1::Platform, QStringLiteral("Mac"))) {
        details = 18, question = 20, info = 14, option = 16; // the disclaimer keeps its size
    } else if (fw::TextEquals(Module1::Platform, QStringLiteral("Linux"))) {
        details = 14, disclaimer = 8, question = 16, info = 10, option = 14;
    } else {
        return;
    }
    w.Details().SetTextSize(details);
    if (disclaimer > 0) w.Disclaimer().SetTextSize(disclaimer);
    w.Question().SetTextSize(question);
    w.InfoText().SetTextSize(info);
    for (Module1::N = 0; Module1::N <= 4; ++Module1::N) {
        w.Option_Text(Module1::N).SetTextSize(option);
        fw::DoEvents();
    }
}

// Centred on the main screen, then kept on it.
void PlaceOnScreen(TestWindow& w) {
    w.SetWidth(kShownWidth);
    const fw::ScreenSize screen = fw::Screen(0);
    int left = fw::ToInt32((double(screen.Width) - w.Width()) / 2.0);
    int top = fw::ToInt32((double(screen.Height) - w.Height()) / 2.0);
    if (left < 0) left = 100;
    if (top < 0) top = 100;
    if (screen.Width < left + w.Width()) left = screen.Width - w.Width() - 100;
    if (screen.Height < top + w.Height()) top = screen.Height - w.Height() - 100;
    // On a screen smaller than the window the corrections above go past its edge; the title
    // bar must stay within reach.
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    w.SetLeft(left);
    w.SetTop(top);
}

void ResumeTest(TestWindow& w, const QString& answers, const fw::Date& now) {
    const int lastAnswered = Module1::RestoreAnswers(answers);
    // The page a Next from the last answered question would reach: one whose condition holds.
    int page = Module1::NextAskedPage(lastAnswered);
    // Every question answered (the finish never ran): the last answered page is shown again,
    // so that Next finishes the test instead of standing on an empty page.
    if (page > Module1::NumQuestions && lastAnswered >= 1) page = lastAnswered;

    w.QPanel().SetLeft(6);
    w.QPanel().SetTop(6);
    w.QPanel().SetVisible(true);
    w.PageNum().SetText(fw::Str(page));
    HideStartPage(w);
    Module1::ShowPage(page);
    // The page's stored answer ticked again, as after a page move.
    const int answer = fw::ToInt32(fw::Val(Module1::Questions(page, Module1::ChosenOption)));
    if (answer >= 1 && answer <= 5) w.OptionTick(answer - 1).SetBackdrop(w.Box_Ticked().Backdrop());
    w.Progress_Bar().SetWidth(
        fw::ToInt32((double(page) - 1) / Module1::NumQuestions * 4140 / 15));
    Module1::StartTime = now.TotalSeconds();
    w.TimeLeftTimer().SetEnabled(true);
}

struct StoredAnalysis {
    QString Verdict;
    QString Heading;
    QString Body;
};

// "Analysis.dat" as far as it goes; nothing when it is absent or cannot be read.
std::optional<StoredAnalysis> ReadStoredAnalysis(const fw::FolderItemPtr& documents) {
    fw::FolderItemPtr item = documents->Child(QStringLiteral("Analysis.dat"));
    if (!item || !item->Exists()) return std::nullopt;
    auto input = fw::TextInputStream::Open(item);
    if (!input) return std::nullopt;
    StoredAnalysis stored;
    stored.Verdict = input->ReadLine();
    stored.Heading = input->ReadLine();
    // One line break after every line of the report, as it was written.
    const QString lineBreak = fw::Chr(13) + fw::Chr(10);
    while (!input->EOF()) {
        stored.Body += input->ReadLine() + lineBreak;
        fw::DoEvents();
    }
    input->Close();
    return stored;
}

void ShowStoredAnalysis(TestWindow& w, StoredAnalysis stored) {
    Module1::CR = fw::Chr(13) + fw::Chr(10);
    // The verdict keeps the label's design colour: its band is not known here.
    w.ResultPercent().SetText(stored.Verdict);
    const QString body = Module1::InsertParagraphBreaks(stored.Body, Module1::CR);
    w.AnalysisText1().SetText(stored.Heading + Module1::CR + Module1::CR + body);

    HideStartPage(w);
    w.TimeLeft().SetText(QString());
    w.QPanel().SetVisible(false);
    w.ResultsPanel().SetLeft(6);
    w.ResultsPanel().SetTop(6);
    w.ResultsPanel().SetVisible(true);
}

} // namespace

void TestWindow::Event_Activate() {
    // Only the first activation does anything; the flag is set first so that a step that
    // fails is not tried again.
    if (Activated().Text() == QLatin1String("Yes")) return;
    Activated().SetText(QStringLiteral("Yes"));

    PlaceOnScreen(*this);
    Module1::Platform = fw::PlatformName();
    ApplyPlatformTextSizes(*this);

    const fw::Date now;
    Module1::StartTime = now.TotalSeconds();

    fw::FolderItemPtr documents = fw::SpecialFolder::Documents();
    if (!documents) return;

    if (auto progress = Module1::ReadProgressFile()) {
        if (progress->Answers.isEmpty()) return;
        const QString prompt = QStringLiteral("Would you like to continue the test on this ") + Module1::Platform +
                               QStringLiteral(" computer, from where you left off") +
                               Module1::RelativeTimePhrase(progress->SaveTime, now) + QStringLiteral("?");
        if (fw::MsgBox(prompt, fw::kMsgBoxYesNoQuestion, QString()) == fw::kMsgBoxYes)
            ResumeTest(*this, progress->Answers, now);
        return;
    }

    auto stored = ReadStoredAnalysis(documents);
    if (!stored) return;
    if (fw::MsgBox(QStringLiteral("A previously completed relationship test analysis is available to view.  "
                                  "Would you like to view it?"),
                   fw::kMsgBoxYesNoQuestion, QString()) != fw::kMsgBoxYes)
        return;
    ShowStoredAnalysis(*this, std::move(*stored));
}
