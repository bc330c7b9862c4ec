#pragma once
// The analysis of a finished test: the score, the verdict, the report and its stored copy.

#include <QString>

namespace Module1 {

// Scores the stored answers of the questions that the final answers ask, shows the verdict
// in ResultPercent and the report in AnalysisText1 of the questionnaire window, and stores
// both in "Analysis.dat".
void Show_Analysis();

// Divides a long text into paragraphs: after the first full stop that is at least the
// 401st character examined since the start or the previous break, inserts lineBreak twice
// and drops the white space that starts the rest. Returns the divided text.
QString InsertParagraphBreaks(const QString& text, const QString& lineBreak);

} // namespace Module1
