/*
 * Turns saved progress text back into live state in steps that the caller chains. The file comes
 * in as two raw strings; the save time is cut at fixed positions and compared with a given moment
 * to word its age; the answers are cut at their separators and written into the Questions table.
 * Each step drops what it cannot use, so a damaged item costs that item and not the whole restore.
 * The layout read here must stay in step with what Save_Test writes.
 */
#include "questionnaire/ProgressFile.h"

#include <QDate>

#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Files.h"
#include "framework/Text.h"

namespace Module1 {

namespace {

// The text of a question's stored answer: an option the question offers, else "0".
QString RestoredAnswer(int question, int answer) {
    // The range is tested first, so that OptionText is asked only about options 1 to 5. An answer
    // of 7 ends here; an answer of 4 to a question with three options ends at the next test.
    if (answer < 1 || answer > 5) return QStringLiteral("0");
    if (OptionText(question, answer).isEmpty()) return QStringLiteral("0");
    return fw::Str(answer);
}

} // namespace

std::optional<ProgressLines> ReadProgressFile() {
    fw::FolderItemPtr documents = fw::SpecialFolder::Documents();
    if (!documents) return std::nullopt;
    fw::FolderItemPtr item = documents->Child(QStringLiteral("Progress.dat"));
    if (!item || !item->Exists()) return std::nullopt;
    auto input = fw::TextInputStream::Open(item);
    if (!input) return std::nullopt;
    ProgressLines lines;
    // The reading order follows the writing order in Save_Test: answers first, then the save time.
    lines.Answers = input->ReadLine();
    lines.SaveTime = input->ReadLine();
    input->Close();
    return lines;
}

QString RelativeTimePhrase(const QString& saveTime, const fw::Date& now) {
    QString phrase;
    if (fw::Len(saveTime) <= 10) return phrase;

    // The digits run day, month, year, hour, minute, second: "05032024143007" splits into
    // "05032024" and "143007", giving 5 March 2024, 14:30:07. Positions in Mid count from 1.
    const QString savedDate = fw::Left(saveTime, 8);
    const QString savedClock = fw::Right(saveTime, 6);
    const int savedDay = fw::ToInt32(fw::Val(fw::Left(savedDate, 2)));
    const int savedMonth = fw::ToInt32(fw::Val(fw::Mid(savedDate, 3, 2)));
    const int savedYear = fw::ToInt32(fw::Val(fw::Right(savedDate, 4)));
    const double savedHour = fw::Val(fw::Left(savedClock, 2));
    const double savedMinute = fw::Val(fw::Mid(savedClock, 3, 2));
    const double savedSecond = fw::Val(fw::Right(savedClock, 2));

    // A save time that is no date of the four-digit years it is written with (a damaged file)
    // gives no phrase.
    if (savedYear < 1 || savedYear > 9999 || !QDate::isValid(savedYear, savedMonth, savedDay)) return phrase;

    const QString today = fw::Format(now.Day(), QStringLiteral("00")) +
                          fw::Format(now.Month(), QStringLiteral("00")) +
                          fw::Format(now.Year(), QStringLiteral("0000"));

    // Differences of calendar fields, the first field that differs deciding.
    auto calendarPhrase = [](int k, const QString& once, const QString& many) {
        if (k > 1) return QStringLiteral(" ") + fw::Str(k) + many;
        if (k > 0) return once;
        return QString();
    };

    // Calendar fields are compared, not elapsed time: saved on 31 December and read on 1 January
    // gives " last year". A save date after today makes the deciding difference negative, which
    // leaves the phrase empty.
    if (today != savedDate) {
        if (now.Year() != savedYear)
            phrase = calendarPhrase(now.Year() - savedYear, QStringLiteral(" last year"),
                                    QStringLiteral(" years ago"));
        else if (now.Month() != savedMonth)
            phrase = calendarPhrase(now.Month() - savedMonth, QStringLiteral(" last month"),
                                    QStringLiteral(" months ago"));
        else
            phrase = calendarPhrase(now.Day() - savedDay, QStringLiteral(" yesterday"),
                                    QStringLiteral(" days ago"));
        return phrase;
    }

    // Both times are seconds since midnight, which is enough because the dates are equal here.
    // From 14:30:00 to 14:40:00 s is 600; that passes 80 but not 600, so the phrase is " a couple
    // of minutes ago".
    const double s = double(now.Hour()) * 3600 + double(now.Minute()) * 60 + now.Second() -
                     (double(fw::ToInt32(savedHour * 3600)) + fw::ToInt32(savedMinute * 60) +
                      fw::ToInt32(savedSecond));
    // Each threshold that holds replaces the phrase: the last one decides.
    static const struct {
        double Above;
        const char* Phrase;
    } kSameDay[] = {
        {0, " a few seconds ago"},     {50, " a minute ago"},     {80, " a couple of minutes ago"},
        {600, " a few minutes ago"},   {1800, " half an hour ago"}, {3000, " an hour ago"},
        {7000, " a couple of hours ago"}, {12000, " a few hours ago"}, {20000, " earlier today"},
    };
    for (const auto& row : kSameDay)
        if (s > row.Above) phrase = QString::fromLatin1(row.Phrase);
    return phrase;
}

int RestoreAnswers(const QString& answers) {
    int lastAnswered = 0;
    QString line = answers;
    int tilde = fw::InStrExact(line, QStringLiteral("~"));
    while (tilde > 0) {
        const QString item = fw::Left(line, tilde - 1);
        // The item is cut off before the checks below, so that a continue still moves on;
        // otherwise a damaged item would hold the loop forever. Text after the last tilde is
        // ignored.
        line = fw::Mid(line, tilde + 1, 10000);
        tilde = fw::InStrExact(line, QStringLiteral("~"));
        fw::DoEvents();

        const int colon = fw::InStrExact(item, QStringLiteral(":"));
        if (colon == 0) continue;
        const int question = fw::ToInt32(fw::Val(fw::Left(item, colon - 1)));
        // Only the bank's own questions are restored; anything else is a damaged item.
        if (question < 1 || question > NumQuestions || question > kLastQuestionRow) continue;
        const int answer = fw::ToInt32(fw::Val(fw::Mid(item, colon + 1, 1)));
        const QString restored = RestoredAnswer(question, answer);
        Questions(question, ChosenOption) = restored;
        // The last answered item in file order counts. Save_Test writes the questions in rising
        // order, so for its files this is also the highest answered question.
        if (restored != QLatin1String("0")) lastAnswered = question;
        ResumePage = lastAnswered;
    }
    return lastAnswered;
}

} // namespace Module1
