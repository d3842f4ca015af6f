#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvell::Data {

/// An instant of the records (`createdOn`, `lifeLostTime`, `deletedOn`, ...), kept in UTC with
/// millisecond precision so that stored and compared times never depend on the device's time
/// zone. The default value is the earliest one, 0001-01-01T00:00:00.000Z: a record
/// whose date-time was never set holds it (a user who never lost a life).
///
/// In JSON a date-time is an ISO 8601 UTC string, always written as
/// "YYYY-MM-DDTHH:MM:SS.mmmZ"; that fixed width makes the text order the time order, so a
/// document store can order by it.
class DateTime {
public:
    using Clock = std::chrono::system_clock;
    using Milliseconds = std::chrono::milliseconds;
    using TimePoint = std::chrono::time_point<Clock, Milliseconds>;

    /// The earliest value (0001-01-01T00:00:00.000Z).
    DateTime();
    /// The instant `time`, clamped to the range 0001-01-01 .. 9999-12-31T23:59:59.999Z.
    explicit DateTime(TimePoint time);

    /// The current instant of the system clock, truncated to milliseconds.
    static DateTime Now();
    /// The earliest value; the same as a default-made one.
    static DateTime Min();
    /// The latest value, 9999-12-31T23:59:59.999Z.
    static DateTime Max();
    /// The instant of a UTC calendar date and time; throws DataError for an invalid date.
    static DateTime FromUtc(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int millisecond = 0);
    /// Reads an ISO 8601 date-time: "YYYY-MM-DDTHH:MM[:SS[.fraction]]" followed by "Z" or an
    /// offset "+HH:MM" / "-HH:MM" (converted to UTC); a missing zone is read as UTC. Throws
    /// DataError for any other text.
    static DateTime FromIso8601(std::string_view text);

    /// "YYYY-MM-DDTHH:MM:SS.mmmZ".
    std::string ToIso8601() const;
    /// The instant as a time point of the system clock.
    TimePoint Time() const { return time; }
    /// Milliseconds since 1970-01-01T00:00:00Z (negative before it).
    std::int64_t UnixMilliseconds() const { return time.time_since_epoch().count(); }

    /// This instant plus `days` (fractions allowed; 0.25 is six hours), the added time rounded
    /// to whole milliseconds, clamped to the valid range.
    DateTime AddDays(double days) const;
    /// This instant plus a duration, clamped to the valid range.
    DateTime operator+(Milliseconds duration) const;
    /// The duration from `other` to this instant.
    Milliseconds operator-(const DateTime& other) const { return time - other.time; }

    /// The UTC calendar fields of the instant.
    struct Civil {
        int year, month, day, hour, minute, second, millisecond;
    };
    Civil ToCivil() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    TimePoint time;
};

}  // namespace Quorvell::Data
