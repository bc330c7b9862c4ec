#pragma once
// The program's global module: the question tables, the test's state and the shared texts.
// Routines of the module that belong to other folders are declared in those folders' headers.

#include <QString>
#include <cstdint>

#include "framework/Table.h"

namespace Module1 {

// Columns of Questions.
enum QuestionColumn : int {
    SectionHeading = 1,
    QuestionText = 2,
    AnswerType = 3,
    ChosenOption = 4,
    ChosenCaption = 5,
    InfoReference = 6,
    AskCondition = 7,
};

constexpr int kLastQuestionRow = 500;

inline fw::TableHolder<QString> Questions;      // rows 0..500, columns 0..7
inline fw::TableHolder<QString> OptionText;     // rows 0..500, columns 0..5
inline fw::TableHolder<int32_t> Weighting;      // rows 0..500, columns 0..5
inline fw::TableHolder<QString> ParagraphText;  // rows 0..500, columns 0..5
inline fw::TableHolder<int32_t> EncryptionFont; // rows 0..127, columns 0..10

inline int32_t NumQuestions = 0;
inline int32_t N = 0;
inline double PageNumber = 0;
inline double ResumePage = 0;
inline double StartTime = 0;
inline QString CR;
inline QString Platform;
// Whether this run has said that its progress cannot be saved; said once a run.
inline bool ProgressUnsavedShown = false;

// Allocates the five tables, every element empty or 0, in their fixed order, as a run starts,
// and clears ProgressUnsavedShown for the new run.
void AllocateTables();
// Releases the tables and the two shared texts, in their fixed order.
void ReleaseTables();

// Writes the built-in bank into rows 1 to 193.
void FillBank();

} // namespace Module1
