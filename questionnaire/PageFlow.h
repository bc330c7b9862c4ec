#pragma once
// Moving through the pages of the test: showing a page, the forward search under the
// ask-conditions, and saving the answers so far to "Progress.dat".

namespace Module1 {

// Shows question `page` on the questionnaire window: heading, wording, options, blank ticks
// and the info button.
void ShowPage(int page);

// Writes the answers so far and the time of saving to "Progress.dat" in the Documents folder.
// A save that fails leaves the old file as it was; the run's first such failure says so in a
// box naming the folder, and the test goes on.
void Save_Test();

// The first question after `afterPage` whose ask-condition holds (a question without a
// condition always holds); NumQuestions + 1 when none is left.
int NextAskedPage(int afterPage);

// Whether the ask-condition of `page` lets it be shown. A condition naming no question of
// the tables never holds.
bool AskConditionHolds(int page);

} // namespace Module1
