#include "framework/Date.h"

#include <QElapsedTimer>
#include <QLocale>
#include <random>

namespace fw {

namespace {

std::function<QDateTime()>& Clock() {
    static std::function<QDateTime()> clock;
    return clock;
}

std::function<int64_t()>& TickSource() {
    static std::function<int64_t()> source;
    return source;
}

const QDate kEpoch(1904, 1, 1);

} // namespace

void SetClock(std::function<QDateTime()> clock) { Clock() = std::move(clock); }

QDateTime Now() {
    if (Clock())
        return Clock()();
    return QDateTime::currentDateTime();
}

Date::Date() : value_(Now()) {}

Date::Date(const QDateTime& local) : value_(local) {}

Date::Date(int year, int month, int day, int hour, int minute, int second)
    : value_(QDate(year, month, day), QTime(hour, minute, second)) {}

int Date::Year() const { return value_.date().year(); }
int Date::Month() const { return value_.date().month(); }
int Date::Day() const { return value_.date().day(); }
int Date::Hour() const { return value_.time().hour(); }
int Date::Minute() const { return value_.time().minute(); }
int Date::Second() const { return value_.time().second(); }
int Date::DayOfYear() const { return value_.date().dayOfYear(); }

// From the wall-clock fields, not from UTC: every day counts 86400 seconds, so the difference
// of two times reads as the clock on the wall shows it, also across a daylight-saving change.
double Date::TotalSeconds() const {
    const QTime time = value_.time();
    const double days = double(kEpoch.daysTo(value_.date()));
    return days * 86400.0 + time.hour() * 3600.0 + time.minute() * 60.0 + time.second();
}

QString Date::LongDate() const { return QLocale::system().toString(value_.date(), QLocale::LongFormat); }

namespace {
const QElapsedTimer& TickTimer() {
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer;
}
} // namespace

int64_t Ticks() {
    if (TickSource())
        return TickSource()();
    return TickTimer().elapsed() * 60 / 1000;
}

int MillisecondsToNextTick() {
    if (TickSource()) return 0;
    const int64_t elapsed = TickTimer().elapsed();
    const int64_t next = (elapsed * 60 / 1000 + 1) * 1000;
    // The first millisecond whose tick count is the next one.
    return int((next + 59) / 60 - elapsed);
}

void SetTickSource(std::function<int64_t()> ticks) { TickSource() = std::move(ticks); }

double Rnd() {
    static std::mt19937_64 generator{std::random_device{}()};
    // The top 53 bits as a fraction: never 1.0, whatever the library's distributions do.
    return double(generator() >> 11) * 0x1.0p-53;
}

} // namespace fw
