#pragma once
// A questionnaire window past its first activation, with message boxes scripted, a fixed
// clock, and short ways to click through the page flow's handlers.

#include <QDateTime>
#include <QFile>
#include <ostream>
#include <vector>

#include "QuestionnaireFixture.h"
#include "bank/Module1.h"
#include "framework/Date.h"
#include "framework/Files.h"
#include "framework/Text.h"
#include "support/Clocks.h"
#include "support/ScriptedMessageBoxes.h"

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace questionnaire_tests {

class PageFlowTest : public QuestionnaireTest {
protected:
    void SetUp() override {
        QuestionnaireTest::SetUp();
        w = &::Test();
        // The first activation runs now, with no saved test to offer.
        w->Activate();
    }
    void SetNow(const QDateTime& now) { clock_.Set(now); }

    void Start() { w->Start_Button_MouseDown(w->Start_Button(), 0, 0); }
    void Tick(int box) { w->OptionTick_MouseDown(w->OptionTick(box), 0, 0); }
    void Next() { w->NextButton_MouseDown(w->NextButton(), 0, 0); }
    void Previous() { w->PreviousButton_MouseDown(w->PreviousButton(), 0, 0); }
    void Info() { w->InfoButton_MouseDown(w->InfoButton(), 0, 0); }
    QString Page() const { return w->PageNum().Text(); }

    // Answers the page on view with `box` and moves on.
    void Answer(int box) {
        Tick(box);
        Next();
    }

    std::vector<int> TickedBoxes() const {
        std::vector<int> ticked;
        for (int i = 0; i <= 4; ++i)
            if (w->OptionTick(i).Backdrop() == w->Box_Ticked().Backdrop()) ticked.push_back(i);
        return ticked;
    }

    QString ProgressPath() const { return fw::SpecialFolder::Documents()->Path() + "/Progress.dat"; }
    QByteArray ProgressBytes() const {
        QFile file(ProgressPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FixedClock clock_{QDateTime(QDate(2011, 3, 5), QTime(14, 7, 9))};
    TestWindow* w = nullptr;
    ScriptedMessageBoxes boxes;
};

} // namespace questionnaire_tests
