#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Files.h"
#include "framework/Text.h"
#include "questionnaire/PageFlow.h"

namespace Module1 {

void Save_Test() {
    const fw::Date now;

    const fw::FolderItemPtr documents = fw::SpecialFolder::Documents();
    if (!documents) return;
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
    // The new file replaces the old one only once it is complete.
    const std::unique_ptr<fw::TextOutputStream> out = fw::TextOutputStream::Create(item);
    if (!out) return;
    out->WriteLine(answers);
    out->WriteLine(saved);
    // A failed write keeps the old file; the page change goes on either way.
    out->Close();
}

} // namespace Module1
