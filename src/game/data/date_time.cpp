/*
 * Holds an instant as UTC milliseconds since 1970-01-01 and converts it to and from calendar
 * fields and ISO 8601 text. Calendar fields and text are checked and throw DataError when out of
 * range, while time points and arithmetic are clamped to the years 1 to 9999. Text is cut into
 * numbers, passed through FromUtc and then shifted by its offset; on the way out ToCivil splits
 * the count and ToIso8601 prints the parts.
 */
#include "game/data/date_time.h"

#include <cmath>
#include <cstdio>

#include "game/data/data_error.h"

namespace Quorvell::Data {

namespace {

using std::chrono::milliseconds;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // gives every month a fixed offset from March 1.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // falls in era -1, and yoe stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from March 1: March 1 gives 0, January 1 gives 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01, which
    // makes the latter day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 0 to 9 become March to December, and 10 and 11 become
    // January and February.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year that follows their March-based year.
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

constexpr std::int64_t kMsPerDay = 86'400'000;

std::int64_t MinMs() {
    return DaysFromCivil(1, 1, 1) * kMsPerDay;
}
// The last millisecond of 9999-12-31, so the whole final day is in range.
std::int64_t MaxMs() {
    return DaysFromCivil(9999, 12, 31) * kMsPerDay + kMsPerDay - 1;
}

std::int64_t Clamp(std::int64_t ms) {
    if (ms < MinMs()) {
        return MinMs();
    }
    if (ms > MaxMs()) {
        return MaxMs();
    }
    return ms;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// The path is left empty because the text's place in a record is unknown here; DataError::Prefixed
// can add it.
[[noreturn]] void Invalid(std::string_view text, const char* why) {
    throw DataError("", "invalid ISO 8601 date-time \"" + std::string(text) + "\": " + why);
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view s, size_t& pos, size_t count, int& out) {
    if (pos + count > s.size()) {
        return false;
    }
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    // Position and result change only once all digits have matched, so a failed attempt leaves
    // both untouched.
    pos += count;
    out = value;
    return true;
}

// Moves on only after a match, so it serves both to demand a separator and to test for an optional
// one.
bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

DateTime::DateTime() : time(milliseconds(MinMs())) {}

// Clamping here keeps every instant built from a time point within four-digit years, including the
// results of operator+.
DateTime::DateTime(TimePoint t) : time(milliseconds(Clamp(t.time_since_epoch().count()))) {}

DateTime DateTime::Now() {
    return DateTime(std::chrono::time_point_cast<milliseconds>(Clock::now()));
}

DateTime DateTime::Min() {
    return DateTime();
}

DateTime DateTime::Max() {
    return DateTime(TimePoint(milliseconds(MaxMs())));
}

DateTime DateTime::FromUtc(int year, int month, int day, int hour, int minute, int second,
                           int millisecond) {
    // The month is tested before DaysInMonth uses it as an array index; the short-circuit order
    // matters.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        throw DataError("", "invalid calendar date-time");
    }
    const std::int64_t ms =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kMsPerDay +
        ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
    return DateTime(TimePoint(milliseconds(ms)));
}

DateTime DateTime::FromIso8601(std::string_view text) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day)) {
        Invalid(text, "expected YYYY-MM-DD");
    }
    if (!Expect(text, pos, 'T') && !Expect(text, pos, 't') && !Expect(text, pos, ' ')) {
        Invalid(text, "expected 'T' after the date");
    }
    if (!Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute)) {
        Invalid(text, "expected HH:MM");
    }
    if (Expect(text, pos, ':')) {
        if (!Digits(text, pos, 2, second)) {
            Invalid(text, "expected seconds");
        }
        if (Expect(text, pos, '.') || Expect(text, pos, ',')) {
            // The first digit is worth 100 ms: ".5" gives 500 and ".1239" gives 123, as the scale
            // has reached 0 by the fourth digit.
            int scale = 100;
            size_t digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                millisecond += (text[pos] - '0') * scale;  // digits past the third are dropped
                scale /= 10;
                ++pos;
                ++digits;
            }
            if (digits == 0) {
                Invalid(text, "expected digits after the decimal point");
            }
        }
    }
    // Stays 0 for "Z" and for text without an offset, which is therefore read as UTC.
    std::int64_t offsetMinutes = 0;
    if (pos < text.size()) {
        if (text[pos] == 'Z' || text[pos] == 'z') {
            ++pos;
        } else if (text[pos] == '+' || text[pos] == '-') {
            const int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            int oh = 0, om = 0;
            if (!Digits(text, pos, 2, oh)) {
                Invalid(text, "expected the offset's hours");
            }
            // Both the colon and the minutes are optional: "+02", "+0200" and "+02:00" give the
            // same offset.
            Expect(text, pos, ':');
            if (pos < text.size() && !Digits(text, pos, 2, om)) {
                Invalid(text, "expected the offset's minutes");
            }
            if (oh > 23 || om > 59) {
                Invalid(text, "offset out of range");
            }
            offsetMinutes = sign * (oh * 60 + om);
        }
    }
    if (pos != text.size()) {
        Invalid(text, "unexpected characters after the time");
    }
    // Must come before FromUtc, which refuses second 60.
    if (second == 60) {
        second = 59;  // a leap second is read as the last second of its minute
        millisecond = 999;
    }
    DateTime local;
    // Catches FromUtc's general error to throw one that quotes the text, for example for February
    // 30.
    try {
        local = FromUtc(year, month, day, hour, minute, second, millisecond);
    } catch (const DataError&) {
        Invalid(text, "date or time out of range");
    }
    // Local time is ahead of UTC by the offset, so it is subtracted: 12:00+02:00 becomes 10:00Z.
    return local + milliseconds(-offsetMinutes * 60'000);
}

// Fixed width, UTC and years of four digits make the texts sort in time order.
std::string DateTime::ToIso8601() const {
    const Civil c = ToCivil();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month,
                  c.day, c.hour, c.minute, c.second, c.millisecond);
    return buffer;
}

DateTime DateTime::AddDays(double days) const {
    const double ms = std::round(days * static_cast<double>(kMsPerDay));
    // The whole range spans about 3.2e14 ms, so a larger shift leaves it from any start. Testing
    // before the cast also keeps values that do not fit out of the integer conversion. NaN ends at
    // Max.
    if (!std::isfinite(ms) || ms > 4.0e14) {
        return ms < 0 ? Min() : Max();
    }
    if (ms < -4.0e14) {
        return Min();
    }
    return *this + milliseconds(static_cast<std::int64_t>(ms));
}

DateTime DateTime::operator+(Milliseconds duration) const {
    const std::int64_t base = time.time_since_epoch().count();
    const std::int64_t add = duration.count();
    std::int64_t sum = 0;
    // A sum can overflow only in the direction of `add`, so its sign picks the end to stop at.
    if (__builtin_add_overflow(base, add, &sum)) {
        return add < 0 ? Min() : Max();
    }
    return DateTime(TimePoint(milliseconds(sum)));
}

DateTime::Civil DateTime::ToCivil() const {
    const std::int64_t ms = time.time_since_epoch().count();
    std::int64_t days = ms / kMsPerDay;
    std::int64_t rest = ms % kMsPerDay;
    // Before 1970 the remainder is negative; borrowing a day makes it a time of day. For -1 ms
    // this gives day -1 and 86'399'999 ms, the last instant of 1969-12-31.
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    Civil c{};
    CivilFromDays(days, c.year, c.month, c.day);
    c.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    c.second = static_cast<int>(rest % 60);
    rest /= 60;
    c.minute = static_cast<int>(rest % 60);
    c.hour = static_cast<int>(rest / 60);
    return c;
}

}  // namespace Quorvell::Data
