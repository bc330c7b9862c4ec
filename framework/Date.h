#pragma once
// Local date and time, with a clock that tests can replace.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace fw {

class Date {
public:
    Date(); // now, from the clock
    explicit Date(const QDateTime& local);
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfYear() const;      // 1 for 1 January
    double TotalSeconds() const; // seconds since 1 January 1904, local time
    QString LongDate() const;    // the user's locale's long date form

    const QDateTime& DateTime() const { return value_; }

private:
    QDateTime value_;
};

// Replaces the clock (local time); an empty function restores the system clock.
void SetClock(std::function<QDateTime()> clock);
QDateTime Now();

// The tick counter: 60 a second, monotonic, from an arbitrary start. Tests can replace it.
int64_t Ticks();
void SetTickSource(std::function<int64_t()> ticks);
// Milliseconds until the tick counter moves on; 0 while a replaced source counts the ticks,
// since its ticks keep no time.
int MillisecondsToNextTick();

// A random number in [0, 1).
double Rnd();

} // namespace fw
