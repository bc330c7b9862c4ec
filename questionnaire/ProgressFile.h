#pragma once
// Reading "Progress.dat" back: its two lines, the phrase saying how long ago the test was
// saved, and the answers it holds. The writer is Save_Test.

#include <QString>
#include <optional>

#include "framework/Date.h"

namespace Module1 {

// The file's two lines as read: the answers and the save time.
struct ProgressLines {
    QString Answers;
    QString SaveTime;
};

// The two lines of "Progress.dat" in the Documents folder; nothing when the file is absent
// or cannot be read. A line the file lacks is empty.
std::optional<ProgressLines> ReadProgressFile();

// How long before `now` the save time of line 2 lies, such as " a few minutes ago" or
// " yesterday"; empty when line 2 has no save time or the save time is not before now.
QString RelativeTimePhrase(const QString& saveTime, const fw::Date& now);

// Restores the answers of line 1 into ChosenOption and sets ResumePage to the last answered
// question (when any item was restored). Items naming no question of the bank are skipped;
// an answer the question does not offer is restored as unanswered. Gives the last answered
// question, 0 when none.
int RestoreAnswers(const QString& answers);

} // namespace Module1
