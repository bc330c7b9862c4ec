/*
 * Handles the clicks and timer ticks that carry the questionnaire from its start button through
 * the pages to the results. The PageNum text field holds the current page: a move writes the new
 * number there, ShowPage draws that page, SettlePage puts back the stored answer and the progress
 * bar, and Save_Test records the state. A tick is stored in Module1::Questions as it is made, so a
 * move needs only the page number. Once the number passes NumQuestions, Finish runs the analysis
 * and swaps the panels. Loops here share the counter Module1::N, so its value does not survive a
 * call to another routine.
 */
#include "analysis/Analysis.h"
#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "framework/Text.h"
#include "order/OrderWindow.h"
#include "questionnaire/PageFlow.h"
#include "questionnaire/TestWindow.h"

namespace {

// A box has no flag of its own: it is ticked when it shows the very picture that Box_Ticked holds.
// With no picture there nothing counts as ticked, so two empty backdrops never match.
bool IsTicked(const TestWindow& window, const fw::Canvas& box) {
    const fw::PicturePtr& ticked = window.Box_Ticked().Backdrop();
    return ticked && box.Backdrop() == ticked;
}

// Shows again the rows that the open info panel covers, those of the page's options.
void ShowCoveredRows(TestWindow& window) {
    for (Module1::N = 0; Module1::N <= 2; ++Module1::N) {
        // A row without option text was not in use on this page and has to stay hidden.
        if (fw::Len(window.Option_Text(Module1::N).Text()) > 0) {
            window.OptionTick(Module1::N).SetVisible(true);
            window.Option_Text(Module1::N).SetVisible(true);
        }
        fw::DoEvents();
    }
}

// Hides the info panel and its shadows; gives whether it was open.
bool HideInfoPanel(TestWindow& window) {
    // Read before hiding, because CloseInfoPanel restores the covered rows only when the panel was
    // open.
    const bool open = window.InfoPanel().Visible();
    window.InfoPanel().SetVisible(false);
    window.RightShadow().SetVisible(false);
    window.BottomShadow().SetVisible(false);
    return open;
}

// Closing as the info button does, without repainting the button.
void CloseInfoPanel(TestWindow& window) {
    if (HideInfoPanel(window)) ShowCoveredRows(window);
}

int CurrentPage(const TestWindow& window) {
    // Also refreshes the shared PageNumber, which other routines may read, so the call does more
    // than return a value.
    Module1::PageNumber = fw::Val(window.PageNum().Text());
    return fw::ToInt32(Module1::PageNumber);
}

// After a page move: the stored answer ticked again and the progress bar set.
void SettlePage(TestWindow& window) {
    Module1::PageNumber = fw::Val(window.PageNum().Text());
    const int row = fw::ToInt32(Module1::PageNumber);
    if (row >= 0 && row <= Module1::kLastQuestionRow) {
        // Answers are stored counting from 1 and boxes count from 0: a stored "3" gives box 2,
        // checked against OptionText column 3.
        const double answer = fw::Val(Module1::Questions(row, Module1::ChosenOption));
        // An answer that names none of the page's options (a hand-edited progress file) ticks
        // nothing: a hidden box that is ticked would let Next pass without a visible answer.
        const int box = fw::ToInt32(answer - 1);
        if (answer > 0 && box >= 0 && box <= 4 && fw::Len(Module1::OptionText(row, box + 1)) > 0)
            window.OptionTick(box).SetBackdrop(window.Box_Ticked().Backdrop());
    }
    if (Module1::NumQuestions > 0)
        window.Progress_Bar().SetWidth(
            fw::ToInt32((Module1::PageNumber - 1) / Module1::NumQuestions * 4140 / 15));
}

void Finish(TestWindow& window) {
    window.AnimationTimer().SetEnabled(true);
    window.Page().SetText(QStringLiteral("Finished"));
    window.TimeLeft().SetText(QStringLiteral("Analysing results"));
    window.TimeLeft().SetVisible(true);
    window.Progress_Bar().SetWidth(window.ProgressOutline().Width());

    for (Module1::N = 0; Module1::N <= 7; ++Module1::N) {
        fw::Canvas& frame = window.Animation(Module1::N);
        frame.SetLeft(fw::ToInt32((window.QPanel().Width() - frame.Width()) / 2.0));
        frame.SetTop(fw::ToInt32((window.QPanel().Height() - frame.Height()) / 2.0));
        fw::DoEvents();
    }
    // Exactly one frame must be visible when the timer runs: AnimationTimer_Action steps on from
    // the visible frame it finds and does nothing if there is none.
    window.Animation(0).SetVisible(true);
    for (int i = 1; i <= 7; ++i) window.Animation(i).SetVisible(false);
    window.AnimationTimer().SetPeriod(100);

    Module1::Show_Analysis();

    // Stopped before the frames are hidden, since a tick during DoEvents could otherwise bring up
    // the next frame behind the loop.
    window.AnimationTimer().SetEnabled(false);
    for (Module1::N = 0; Module1::N <= 7; ++Module1::N) {
        window.Animation(Module1::N).SetVisible(false);
        fw::DoEvents();
    }
    window.QPanel().SetVisible(false);
    window.ResultsPanel().SetLeft(6);
    window.ResultsPanel().SetTop(6);
    window.ResultsPanel().SetVisible(true);

    // A progress file that cannot be removed is left alone: the results are on screen.
    if (const fw::FolderItemPtr documents = fw::SpecialFolder::Documents()) {
        // NextButton_MouseDown saves just before it calls Finish, so the removal has to come after
        // that save or a finished test would leave its progress behind.
        if (const fw::FolderItemPtr item = documents->Child(QStringLiteral("Progress.dat")))
            item->Delete();
    }
}

} // namespace

bool TestWindow::Start_Button_MouseDown(fw::Canvas&, int, int) {
    QPanel().SetLeft(6);
    QPanel().SetTop(6);
    QPanel().SetVisible(true);
    PageNum().SetText(QStringLiteral("1"));
    // The starting point for the pace worked out in TimeLeftTimer_Action, set before that timer is
    // enabled so that its first tick does not measure from an older time.
    Module1::StartTime = fw::Date().TotalSeconds();
    TimeLeftTimer().SetEnabled(true);
    Logo().SetVisible(false);
    Details().SetVisible(false);
    Start_Button().SetVisible(false);
    Disclaimer().SetVisible(false);
    Copyright().SetVisible(false);
    TimeLeft().SetText(QString());
    Module1::ShowPage(1);
    return false;
}

bool TestWindow::OptionTick_MouseDown(fw::Canvas& control, int, int) {
    CloseInfoPanel(*this);
    const int box = control.Index();
    if (box < 0 || box > 4) return false;
    const int page = CurrentPage(*this);
    // Row 0 holds no question: a tick while the page state reads 0 stores nothing.
    if (page < 1 || page > Module1::kLastQuestionRow) return false;

    // Stored counting from 1, which SettlePage undoes when the page is shown again. Each tick
    // overwrites both cells.
    Module1::Questions(page, Module1::ChosenOption) = fw::Str(box + 1);
    Module1::Questions(page, Module1::ChosenCaption) = Option_Text(box).Text();

    const QString answerType = Module1::Questions(page, Module1::AnswerType);
    // One answer on a single-choice page; ticks accumulate on an "All that apply" page.
    if (fw::TextEquals(answerType, QStringLiteral("Choice")) ||
        fw::TextEquals(answerType, QStringLiteral("Rating"))) {
        const fw::PicturePtr blank = Blank_Tick().Backdrop();
        for (Module1::N = 0; Module1::N <= 4; ++Module1::N) {
            if (Module1::N != box) OptionTick(Module1::N).SetBackdrop(blank);
            fw::DoEvents();
        }
    }
    // A click only ever ticks: clicking a box that is already ticked leaves it so, and the loop
    // above skips it.
    control.SetBackdrop(Box_Ticked().Backdrop());
    return false;
}

bool TestWindow::NextButton_MouseDown(fw::Canvas&, int, int) {
    CloseInfoPanel(*this);

    bool ticked = false;
    for (Module1::N = 0; Module1::N <= 4; ++Module1::N) {
        // The pictures are tested, not the stored answer, so a page answered earlier passes
        // because SettlePage ticked its box again.
        if (IsTicked(*this, OptionTick(Module1::N))) {
            ticked = true;
            break;
        }
        fw::DoEvents();
    }
    if (!ticked) {
        fw::MsgBox(QStringLiteral("Please select an option then continue"));
        return false;
    }

    const int from = fw::ToInt32(fw::Val(PageNum().Text()));
    // With 40 questions and none left to ask after page 38, the search gives 41. That number goes
    // into PageNum and makes the last test below call Finish. A number already past the end is not
    // moved again.
    if (from <= Module1::NumQuestions) {
        const int page = Module1::NextAskedPage(from);
        PageNum().SetText(fw::Str(page));
        Module1::ShowPage(page);
    }
    // Must follow ShowPage, which blanks the ticks.
    SettlePage(*this);
    Module1::Save_Test();

    if (fw::Val(PageNum().Text()) > Module1::NumQuestions) Finish(*this);
    return false;
}

bool TestWindow::PreviousButton_MouseDown(fw::Canvas&, int, int) {
    CloseInfoPanel(*this);

    const int from = fw::ToInt32(fw::Val(PageNum().Text()));
    // Walks back over pages whose ask-condition fails: from 7, with 6 and 5 failing and 4 holding,
    // it lands on 4. Page 1 is accepted without asking, so a search from page 2 or later ends on a
    // page; from page 1 the loop does not run and the page stays.
    for (int page = from - 1; page >= 1; --page) {
        if (page == 1 || Module1::AskConditionHolds(page)) {
            PageNum().SetText(fw::Str(page));
            Module1::ShowPage(page);
            break;
        }
        fw::DoEvents();
    }
    SettlePage(*this);
    Module1::Save_Test();
    return false;
}

bool TestWindow::InfoButton_MouseDown(fw::Canvas& control, int, int) {
    if (InfoPanel().Visible()) {
        HideInfoPanel(*this);
        ShowCoveredRows(*this);
        control.Refresh();
        return false;
    }

    const int page = CurrentPage(*this);
    const bool inTable = page >= 0 && page <= Module1::kLastQuestionRow;
    const QString reference = inTable ? Module1::Questions(page, Module1::InfoReference) : QString();

    // A leading "*" marks a list of option numbers to warn about; any other reference is shown as
    // a page of the book.
    if (fw::Left(reference, 1) == QStringLiteral("*")) {
        QString answer = QStringLiteral("negatively");
        // The first number decides the wording: from 1 to 5 the options are quoted by caption,
        // otherwise the answer stays "negatively".
        const int first = fw::ToInt32(fw::Val(fw::Mid(reference, 2, 4)));
        if (0 < first && first < 6) {
            QString list = fw::Mid(reference, 2, 10);
            // The closing comma lets the loop treat the last number like the others. "*1,3"
            // becomes "1,3,", then "3,", then nothing, giving the captions of options 1 and 3
            // joined by " or ".
            if (fw::Right(list, 1) != QStringLiteral(",")) list += QStringLiteral(",");
            answer = QString();
            Module1::N = 0;
            int comma = fw::InStr(list, QStringLiteral(","));
            while (comma > 0) {
                ++Module1::N;
                if (Module1::N > 1) answer += QStringLiteral(" or ");
                const int option = fw::ToInt32(fw::Val(fw::Left(list, comma - 1)));
                // A number that names no option gives an empty caption.
                const QString caption =
                    inTable && option >= 1 && option <= 5 ? Module1::OptionText(page, option) : QString();
                answer += QStringLiteral("'") + caption + QStringLiteral("'");
                // Ten characters are enough for the rest: the list starts with at most eleven, and
                // each pass removes at least its comma.
                list = fw::Mid(list, comma + 1, 10);
                comma = fw::InStr(list, QStringLiteral(","));
                fw::DoEvents();
            }
        }
        InfoText().SetText(QStringLiteral("If you answer ") + answer +
                           QStringLiteral(" to this question, you are strongly advised to read the book "
                                          "'Orvanel - Sarnwick' for more guidance."));
    } else {
        InfoText().SetText(QStringLiteral("You can find more information regarding this question in Orvanel on page ") +
                           reference + QStringLiteral("."));
    }

    // These must be the same rows that ShowCoveredRows brings back, or closing the panel would
    // leave some hidden.
    for (Module1::N = 0; Module1::N <= 2; ++Module1::N) {
        OptionTick(Module1::N).SetVisible(false);
        Option_Text(Module1::N).SetVisible(false);
        fw::DoEvents();
    }
    fw::Canvas& panel = InfoPanel();
    panel.SetLeft(66);
    panel.SetTop(166);
    panel.SetVisible(true);
    // The shadows take their places from the panel, so it is positioned first. A panel 300 wide at
    // left 66 puts the right shadow at 366, five below the panel's top.
    RightShadow().SetLeft(panel.Left() + panel.Width());
    RightShadow().SetTop(panel.Top() + 5);
    BottomShadow().SetLeft(panel.Left() + 4);
    BottomShadow().SetTop(panel.Top() + panel.Height());
    RightShadow().SetVisible(true);
    BottomShadow().SetVisible(true);
    return false;
}

void TestWindow::InfoPanel_Paint(fw::Canvas&, fw::Graphics& g) {
    g.SetForeColor(fw::Color::FromRGB(0x8C8C8C));
    g.DrawRect(0, 0, g.Width(), g.Height());
}

bool TestWindow::Image3_MouseDown(fw::Canvas&, int, int) {
    // Shows the pre-order notice up to day 218 of the year, which is 6 August, or 5 August in a
    // leap year. The year itself is not looked at.
    if (fw::Date().DayOfYear() < 219) {
        Module1::CR = fw::Chr(13) + fw::Chr(10);
        if (fw::TextEquals(Module1::Platform, QStringLiteral("Mac"))) Module1::CR = fw::Chr(10);
        fw::MsgBox(QStringLiteral("The Orvanel book will be available in the New Year.") + Module1::CR + Module1::CR +
                   QStringLiteral("You can place a pre-order now and you will receive it as soon as it is "
                                  "available.  Your card will NOT be charged until the book is ready to despatch."));
    }
    ShowCoveredRows(*this);
    Order().Show();

    InfoPanel().SetVisible(false);
    BottomShadow().SetVisible(false);
    RightShadow().SetVisible(false);
    return false;
}

void TestWindow::AnimationTimer_Action(fw::Timer&) {
    for (Module1::N = 0; Module1::N <= 7; ++Module1::N) {
        if (Animation(Module1::N).Visible()) {
            // The next frame appears before the current one goes, so the animation is never blank
            // between them; frame 7 leads back to 0. Returning at once keeps a tick to one step.
            Animation(Module1::N == 7 ? 0 : Module1::N + 1).SetVisible(true);
            Animation(Module1::N).SetVisible(false);
            return;
        }
        fw::DoEvents();
    }
}

void TestWindow::TimeLeftTimer_Action(fw::Timer&) {
    const double now = fw::Date().TotalSeconds();
    Module1::PageNumber = fw::Val(PageNum().Text());
    const double page = Module1::PageNumber;
    // The first two pages give no estimate.
    if (page <= 2) return;

    const double questions = Module1::NumQuestions;
    const double done = page - Module1::ResumePage;
    // Back before the resumed page no page counts as done yet: the caption stays as it was.
    if (page < questions && done > 0) {
        // Pace since StartTime applied to the questions left. With ResumePage 1, page 11 of 41
        // after 300 seconds: 10 pages done at 30 seconds each, 30 left, so 900 / 60 = 15 minutes.
        const double perPage = (now - Module1::StartTime) / done;
        const double minutes = (questions - page) * perPage / 60;
        QString caption;
        if (minutes < 1) {
            caption = QStringLiteral("Less than a minute left");
        } else if (minutes > 480) {
            caption = QString();
        } else {
            // Singular or plural follows the rounded text, not the raw value: 1.3 rounds to "1"
            // and reads "minute".
            const QString rounded = fw::Format(minutes, QStringLiteral("0"));
            caption = QStringLiteral("Approximately ") + rounded +
                      (rounded == QStringLiteral("1") ? QStringLiteral(" minute left") : QStringLiteral(" minutes left"));
        }
        TimeLeft().SetText(caption);
        TimeLeft().SetVisible(true);
    }
    // Reached on the last question already, not only after it.
    if (page >= questions) TimeLeft().SetText(QStringLiteral("Finished"));
}
