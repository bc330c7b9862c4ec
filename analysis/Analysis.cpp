// The analysis of a finished test: scoring, verdict, report and its stored copy.

#include "analysis/Analysis.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Files.h"
#include "framework/Text.h"
#include "questionnaire/PageFlow.h"
#include "questionnaire/TestWindow.h"

namespace Module1 {
namespace {

constexpr int kOptionColumns = 5;
// Added before any weight, so a test whose answers carry no weight ends at 5 and falls in the
// first verdict band.
constexpr int kStartScore = 5;
// The share must lie above this limit: 20 don't-knows out of 50 offered give exactly 0.4 and no
// warning, 21 give 0.42 and the warning.
constexpr double kDontKnowLimit = 0.4;
constexpr int kBreakAfter = 400;
constexpr int kStoredReportLimit = 100000;

const QString kHeadingStart = QStringLiteral("Orvanel relationship Analysis - ");

const QString kDontKnowWarning =
    QStringLiteral("It appears, from the answers you have given, that you are not fully aware of your relationship and your partner's background.  You have answered 'Don't know' to many questions and as a result, the following analysis may not be as accurate as it could be.  A good relationship involves knowing about each other.");

// One verdict band. The limits must rise through the table, because the search stops at the first
// match. The last limit, 101, lies above the highest clamped score, so some band matches every
// score.
struct Verdict {
    int below; // the band holds every score under this
    const char* suffix;
    uint32_t colour;
};

// Tested in order; the first band whose limit lies above the score applies.
constexpr std::array<Verdict, 10> kVerdicts{{
    {10, "% - Excellent relationship!", 0x00FF11},
    {20, "% - Good relationship!", 0x008A00},
    {30, "% - Fairly good relationship", 0xFFFF11},
    {40, "% - Relationship needs work", 0xFF8040},
    {50, "% - Some cause for concern", 0x808080},
    {60, "% - Problematic relationship", 0x004000},
    {70, "% - Looking likely to fail", 0xFF00FF},
    {80, "% - Highly likely to fail", 0xFF0000},
    {90, "% - Relationship bound to fail", 0xFF0000},
    {101, "% - Doomed relationship!", 0xFF0000},
}};

// One closing paragraph. The limits must fall through the table, and the last, -1, lies under the
// lowest clamped score, so score 0 still gets a paragraph. A score equal to a limit goes to the
// next entry: 50 takes the paragraph of limit 30.
struct Closing {
    int above; // the paragraph holds every score over this
    QString text;
};

// Tested in order; the first paragraph whose limit lies below the score applies.
const std::array<Closing, 8>& ClosingParagraphs() {
    // Built at the first call and kept, so later analyses reuse the same texts.
    static const std::array<Closing, 8> paragraphs{{
    {80, QStringLiteral("It seems that, unfortunately, your relationship is doomed to failure, at least according to all of the answers you have provided.  It is most unlikely that you or your partner will be able to do annything to change this and you should consider the future carefully.  Reading Orvanel carefully may help you to avoid some of the problems you answers have highlighted in your next relationship.")},
    {70, QStringLiteral("Based on the answers you have provided you will have a tough time trying to make your relationship work as things are stacked against it.  It is possible that you may be able to make things work, however the results suggest that your relationship is most likely to fail than last.  You will be able to understand more by reading Orvanel carefully and noting those things mentioned particularly in the first half of the book.")},
    {60, QStringLiteral("Based on the answers you have given your relationship is moderate chance of failing at some point, unless youo and your partner make every effort to make it work.  It is possible but you will have some work ahead of you.  Although the odds are a little stacked against you it is possible you nay be able to improve things by reading the sections on what makes a happy relationship and warning signs in Orvanel.")},
    {50, QStringLiteral("Essentially, based on the answers you have provided, you have a fifty-fifty chance of your relationship failing.  Due to this, if you take care and do all of the right things, you should be able to make it work.    Take a look at Orvanel and read the sections on what makes a happy relationship and signs that things are going wrong and if you address those areas where your relationship is lacking, you should be able to improve your relationship rating.")},
    {30, QStringLiteral("Based on the answers provided your relationship is likely to last for a while, but you are not out of the woods yet.  There is still enough of a likelihood of failure that you should take care to ensure things are good.  There is nothing that is insurmountable and you can change things for the better.  Take a look at Orvanel and read the sections on what makes a happy relationship and signs that things are going wrong and if you address those areas where your relationship is lacking, you should be able to decrease the likelihood of your relationship failing.")},
    {20, QStringLiteral("Based on the answers you have provided your relationship is in reasonably good condition.  There are a few things you can address to make it even better.  Take a look at Orvanel and read the sections on what makes a happy relationship and signs that things are going wrong and if you address those areas where your relationship is lacking, you should be able to decrease the likelihood of your relationship getting worse.")},
    {10, QStringLiteral("Based on the way you have answered the questions on this test, your relationship is on a good footing and you do not have much to worry about.  You might however, still want to take a look at Orvanel and read the sections on what makes a happy relationship and signs that things are going wrong and if you address those areas where your relationship is lacking, you can make things even better.")},
    {-1, QStringLiteral("Your relationship is in excellent health and you are the envy of most other people who yearn for the same.  According to the answers you have given, there is virtually nothing wrong with your relationship and any small percentage will be based on general societal pressures and other unforeseen things.")},
    }};
    return paragraphs;
}

// The chosen option of question `row`, or 0 when it is unanswered. Anything but a whole number
// naming one of the question's options counts as unanswered, so it never reaches past the
// option columns.
int ChosenOptionOf(int row) {
    const double value = fw::Val(Questions(row, ChosenOption));
    // Ends as the highest column with a caption, not as a count of captions: captions in columns 1
    // and 3 give 3.
    int options = 0;
    for (int i = 1; i <= kOptionColumns; ++i)
        if (!OptionText(row, i).isEmpty()) options = i;
    // With 4 options, 0, 5 and 2.5 all give 0. The range is tested before the conversion, so
    // ToInt32 receives only a small whole number.
    if (value < 1 || value > options || value != std::floor(value)) return 0;
    return fw::ToInt32(value);
}

} // namespace

QString InsertParagraphBreaks(const QString& text, const QString& lineBreak) {
    // One pass over the text, building the result as it goes.
    const QString twoBreaks = lineBreak + lineBreak;
    QString result;
    result.reserve(text.size() + (text.size() / kBreakAfter + 1) * twoBreaks.size());
    int k = 0;
    qsizetype next = 0;
    while (next < text.size()) {
        const QChar c = text[next++];
        result += c;
        ++k;
        if (c == QChar('.') && k > kBreakAfter) {
            // The rest follows two line breaks, without the white space it starts with.
            while (next < text.size() && fw::IsTrimmed(text[next])) ++next;
            result += twoBreaks;
            k = 0;
            // The inserted breaks are examined and counted as the text's own characters are; a
            // line break of up to 200 characters holds no full stop far enough in to make another.
            for (qsizetype i = 0; i < twoBreaks.size(); ++i) {
                fw::DoEvents();
                ++k;
            }
        }
        fw::DoEvents();
    }
    return result;
}

void Show_Analysis() {
    Test().TimeLeftTimer().SetEnabled(false);
    CR = QStringLiteral("\r\n");

    // Wide enough that no sum of 32-bit weights can overflow before the clamp.
    int64_t score = kStartScore;
    int dontKnowOffered = 0;
    int dontKnowChosen = 0;
    QString body;

    for (N = 1; N <= NumQuestions; ++N) {
        if (!fw::TextEquals(Questions(N, AnswerType), QStringLiteral("Choice"))) continue;
        // An answer stays stored when a changed earlier answer makes its question unaskable, so
        // that changing that answer back restores it; by the final answers it does not apply.
        const int chosen = AskConditionHolds(N) ? ChosenOptionOf(N) : 0;
        for (int i = 1; i <= kOptionColumns; ++i) {
            if (fw::TextEquals(fw::Uppercase(OptionText(N, i)), QStringLiteral("I DON'T KNOW"))) {
                ++dontKnowOffered;
                if (chosen == i) ++dontKnowChosen;
            }
            fw::DoEvents();
        }
        if (chosen > 0) {
            score += Weighting(N, chosen);
            const QString& paragraph = ParagraphText(N, chosen);
            if (fw::Len(paragraph) > 2) body += fw::Trim(paragraph) + QStringLiteral("  ");
        }
        fw::DoEvents();
    }

    if (score > 100) score = 100;
    if (score < 0) score = 0;

    for (const Verdict& verdict : kVerdicts) {
        if (score < verdict.below) {
            Test().ResultPercent().SetText(fw::Str(double(score)) + QString::fromLatin1(verdict.suffix));
            Test().ResultPercent().SetTextColor(fw::Color::FromRGB(verdict.colour));
            break;
        }
    }

    body = InsertParagraphBreaks(body, CR);

    const fw::Date today;
    const QString heading = kHeadingStart + today.LongDate();
    // The report is put together first and set once: every setting of the text area's text
    // lays the whole text out again.
    QString report = heading + CR + CR;
    // Without any don't-know option offered there is nothing to warn about.
    if (dontKnowOffered > 0 && double(dontKnowChosen) / double(dontKnowOffered) > kDontKnowLimit)
        report += kDontKnowWarning + CR + CR;
    report += body;

    CR = QStringLiteral("\r\n\r\n");
    if (fw::Right(report, 4) == CR) CR = QString();
    for (const Closing& closing : ClosingParagraphs()) {
        if (score > closing.above) {
            report += CR + closing.text;
            break;
        }
    }
    Test().AnalysisText1().SetText(report);

    Test().AnalysisText1().SetSelStart(0);
    // A text without a carriage return selects nothing rather than a negative length.
    const int firstReturn = fw::InStrExact(Test().AnalysisText1().Text(), QStringLiteral("\r"));
    Test().AnalysisText1().SetSelLength(firstReturn > 0 ? firstReturn - 1 : 0);
    Test().AnalysisText1().SetSelBold(true);
    Test().AnalysisText1().SetSelAlignment(2);
    Test().AnalysisText1().SetSelTextSize(Test().AnalysisText1().TextSize() + 1);
    Test().AnalysisText1().SetSelLength(0);

    // The analysis is shown whether or not it can be stored.
    const fw::FolderItemPtr documents = fw::SpecialFolder::Documents();
    if (!documents) return;
    const fw::FolderItemPtr item = documents->Child(QStringLiteral("Analysis.dat"));
    if (!item) return;
    const auto file = fw::TextOutputStream::Create(item);
    if (!file) return;
    file->WriteLine(Test().ResultPercent().Text());
    file->WriteLine(kHeadingStart + today.LongDate());
    file->WriteLine(fw::Mid(Test().AnalysisText1().Text(), fw::Len(heading) + 3, kStoredReportLimit));
    file->Close();
}

} // namespace Module1
