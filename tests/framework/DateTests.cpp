/*
 * Checks the date, tick and random number functions against values worked out by hand. FixedClock
 * and ManualTicks replace the time source for as long as they are in scope, so a test's inner
 * block decides which readings are faked and the lines after it see the real source again. The
 * daylight-saving test changes the time zone of the whole process and restores it before it
 * compares.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>
#include <ctime>
#include <set>

#include "framework/Date.h"
#include "support/Clocks.h"

using namespace fw;

namespace {

TEST(DateTest, PartsComeFromTheClock) {
    FixedClock clock(QDateTime(QDate(2024, 2, 29), QTime(23, 5, 9)));
    Date now;
    EXPECT_EQ(now.Year(), 2024);
    EXPECT_EQ(now.Month(), 2);
    EXPECT_EQ(now.Day(), 29);
    EXPECT_EQ(now.Hour(), 23);
    EXPECT_EQ(now.Minute(), 5);
    EXPECT_EQ(now.Second(), 9);
    // January's 31 days plus 29 make 60.
    EXPECT_EQ(now.DayOfYear(), 60);
    EXPECT_TRUE(now.LongDate().contains("2024")) << now.LongDate().toStdString();
    EXPECT_TRUE(now.LongDate().contains("29")) << now.LongDate().toStdString();
}

TEST(DateTest, TheSystemClockIsBackWhenTheSeamIsCleared) {
    {
        FixedClock clock(QDateTime(QDate(1999, 1, 1), QTime(0, 0)));
        EXPECT_EQ(Date().Year(), 1999);
    }
    EXPECT_GE(Date().Year(), 2024);
}

TEST(DateTest, DayOfYearAtTheYearsEnds) {
    EXPECT_EQ(Date(2024, 1, 1).DayOfYear(), 1);
    EXPECT_EQ(Date(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(Date(2023, 12, 31).DayOfYear(), 365);
}

TEST(DateTest, TotalSecondsCountFrom1904) {
    EXPECT_EQ(Date(1904, 1, 1).TotalSeconds(), 0);
    EXPECT_EQ(Date(1904, 1, 2, 0, 0, 1).TotalSeconds(), 86401);
    // Half of 28 February and the whole leap day, 29 February, lie between the two.
    EXPECT_EQ(Date(2024, 3, 1).TotalSeconds() - Date(2024, 2, 28, 12).TotalSeconds(), 1.5 * 86400);
    EXPECT_EQ(Date(2025, 1, 1).TotalSeconds() - Date(2024, 12, 31, 23, 59, 30).TotalSeconds(), 30);
}

// Differences read as the wall clock shows them, also over a daylight-saving change.
TEST(DateTest, TotalSecondsDifferencesFollowTheWallClockAcrossDaylightSaving) {
    // A null result means that the variable was unset, which is why it is unset again below.
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // Berlin skips from 2:00 to 3:00 that night: one hour passes, but the clock shows two.
    const double spring = Date(2024, 3, 31, 3, 30).TotalSeconds() - Date(2024, 3, 31, 1, 30).TotalSeconds();
    const double autumn = Date(2024, 10, 27, 4, 0).TotalSeconds() - Date(2024, 10, 27, 1, 0).TotalSeconds();
    if (oldZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldZone);
    tzset();
    EXPECT_EQ(spring, 2 * 3600);
    EXPECT_EQ(autumn, 3 * 3600);
}

TEST(TicksTest, SixtyASecondAndReplaceable) {
    // Against the time that passed between the two readings, however long the sleep took.
    QElapsedTimer outer;
    outer.start();
    const int64_t before = Ticks();
    QElapsedTimer inner;
    inner.start();
    QThread::msleep(200);
    const qint64 atLeast = inner.elapsed();
    const int64_t elapsed = Ticks() - before;
    const qint64 atMost = outer.elapsed() + 1;
    // The inner timer runs entirely between the two readings, so it gives the lower bound: 200 ms
    // make 12 ticks, less one for rounding.
    EXPECT_GE(elapsed, atLeast * 60 / 1000 - 1) << atLeast << " ms";
    EXPECT_LE(elapsed, atMost * 60 / 1000 + 1) << atMost << " ms";

    {
        ManualTicks fake(5'000'000'000); // past the 32-bit range
        EXPECT_EQ(Ticks(), 5'000'000'000);
        fake.now += 60;
        EXPECT_EQ(Ticks(), 5'000'000'060);
    }
    EXPECT_LT(Ticks(), 5'000'000'000) << "the real counter again";
}

TEST(RndTest, StaysInTheHalfOpenUnitRange) {
    std::set<double> seen;
    for (int i = 0; i < 10000; ++i) {
        const double value = Rnd();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        seen.insert(value);
    }
    // At most 9 repeats are tolerated in 10000 draws.
    EXPECT_GT(seen.size(), 9990u);
}

} // namespace
