#include "bank/Module1.h"

namespace Module1 {

void AllocateTables() {
    Questions.Allocate(kLastQuestionRow, 7);
    OptionText.Allocate(kLastQuestionRow, 5);
    Weighting.Allocate(kLastQuestionRow, 5);
    ParagraphText.Allocate(kLastQuestionRow, 5);
    EncryptionFont.Allocate(127, 10);
    ProgressUnsavedShown = false;
}

void ReleaseTables() {
    Questions.Release();
    OptionText.Release();
    Weighting.Release();
    ParagraphText.Release();
    CR.clear();
    Platform.clear();
    EncryptionFont.Release();
}

} // namespace Module1
