/*
 * Pins down a UTC timestamp with millisecond resolution: its ISO 8601 text, its range from year 1
 * to year 9999, and its arithmetic. Values are built from civil fields or from text, then compared
 * directly, as text or as a Unix millisecond count. The tests share no state, so their order does
 * not matter.
 */
#include "game/data/date_time.h"

#include <gtest/gtest.h>

#include <chrono>

#include "game/data/data_error.h"

namespace {

using namespace std::chrono_literals;
using Quorvell::Data::DataError;
using Quorvell::Data::DateTime;

TEST(DataDateTimeTest, CheckTheDefaultIsTheEarliestValue) {
    EXPECT_EQ(DateTime(), DateTime::Min());
    EXPECT_EQ(DateTime().ToIso8601(), "0001-01-01T00:00:00.000Z");
    EXPECT_EQ(DateTime::Max().ToIso8601(), "9999-12-31T23:59:59.999Z");
    EXPECT_LT(DateTime::Min(), DateTime::Now());
}

TEST(DataDateTimeTest, CanWriteAndReadIso8601InUtc) {
    const DateTime t = DateTime::FromUtc(2024, 2, 29, 13, 5, 9, 42);
    EXPECT_EQ(t.ToIso8601(), "2024-02-29T13:05:09.042Z");
    EXPECT_EQ(DateTime::FromIso8601("2024-02-29T13:05:09.042Z"), t);
    EXPECT_EQ(DateTime::FromUtc(1970, 1, 1).UnixMilliseconds(), 0);
    // The count goes below zero before the epoch: the last millisecond of 1969 is -1.
    EXPECT_EQ(DateTime::FromUtc(1969, 12, 31, 23, 59, 59, 999).UnixMilliseconds(), -1);
}

TEST(DataDateTimeTest, CheckOtherIso8601FormsAreRead) {
    const DateTime t = DateTime::FromUtc(2024, 6, 1, 12, 0, 0, 0);
    EXPECT_EQ(DateTime::FromIso8601("2024-06-01T12:00:00Z"), t);
    EXPECT_EQ(DateTime::FromIso8601("2024-06-01T12:00Z"), t);
    EXPECT_EQ(DateTime::FromIso8601("2024-06-01T12:00:00"), t);  // no zone: UTC
    EXPECT_EQ(DateTime::FromIso8601("2024-06-01T14:00:00+02:00"), t);
    // The offset is subtracted to reach UTC: 07:30 minus -04:30 is 12:00. It is read without a
    // colon too.
    EXPECT_EQ(DateTime::FromIso8601("2024-06-01T07:30:00-0430"), t);
    EXPECT_EQ(DateTime::FromIso8601("2024-06-01T12:00:00.000000Z"), t);
    // Digits after the third are cut, not rounded: .1239 gives 123 ms, not 124.
    EXPECT_EQ(DateTime::FromIso8601("2024-06-01T12:00:00.1239Z"), t + 123ms);
}

TEST(DataDateTimeTest, CheckInvalidTextIsAnError) {
    for (const char* text :
         {"", "2024-06-01", "2024-13-01T00:00:00Z", "2023-02-29T00:00:00Z", "2024-06-01T24:00:00Z",
          "2024-06-01T12:00:00ZZ", "yesterday", "2024-06-01T12:00:00.Z", "0000-01-01T00:00:00Z"}) {
        EXPECT_THROW(DateTime::FromIso8601(text), DataError) << text;
    }
}

TEST(DataDateTimeTest, CheckTheTextOrderIsTheTimeOrder) {
    // A three-digit year needs zero padding to sort as text: "0999" comes before "2024", but "999"
    // would come after it.
    const DateTime a = DateTime::FromUtc(999, 1, 1);
    const DateTime b = DateTime::FromUtc(2024, 1, 1, 9, 0, 0, 5);
    const DateTime c = DateTime::FromUtc(2024, 1, 1, 10, 0, 0, 0);
    EXPECT_LT(a.ToIso8601(), b.ToIso8601());
    EXPECT_LT(b.ToIso8601(), c.ToIso8601());
    EXPECT_LT(DateTime::Min().ToIso8601(), a.ToIso8601());
}

TEST(DataDateTimeTest, CheckDaysToRechargeAreAddedInWholeMilliseconds) {
    const DateTime lost = DateTime::FromUtc(2024, 1, 1, 8, 0, 0, 0);
    EXPECT_EQ(lost.AddDays(0.25), DateTime::FromUtc(2024, 1, 1, 14, 0, 0, 0));
    EXPECT_EQ(lost.AddDays(0.5), DateTime::FromUtc(2024, 1, 1, 20, 0, 0, 0));
    EXPECT_EQ(lost.AddDays(1.0), DateTime::FromUtc(2024, 1, 2, 8, 0, 0, 0));
    EXPECT_EQ(lost.AddDays(1e-8) - lost, 1ms);  // 0.864 ms rounds to 1
    // As a float, 0.1 is about 0.1000000015, so the product is about 8640000.13 ms and still
    // rounds to 8640000.
    EXPECT_EQ(lost.AddDays(static_cast<float>(0.1)) - lost, 8640000ms);
    // The earliest value plus a recharge time is long past: a refill is due.
    EXPECT_LT(DateTime::Min().AddDays(0.25), DateTime::Now());
}

TEST(DataDateTimeTest, CheckArithmeticClampsToTheValidRange) {
    EXPECT_EQ(DateTime::Min() + (-1000ms), DateTime::Min());
    EXPECT_EQ(DateTime::Max().AddDays(10), DateTime::Max());
    // This many days exceeds a 64-bit millisecond count, and converting such a double to an
    // integer is undefined, so the clamp has to come before the conversion.
    EXPECT_EQ(DateTime::Now().AddDays(1e300), DateTime::Max());
}

TEST(DataDateTimeTest, CheckCivilFields) {
    const auto c = DateTime::FromUtc(2001, 9, 9, 1, 46, 40, 7).ToCivil();
    EXPECT_EQ(c.year, 2001);
    EXPECT_EQ(c.month, 9);
    EXPECT_EQ(c.day, 9);
    EXPECT_EQ(c.hour, 1);
    EXPECT_EQ(c.minute, 46);
    EXPECT_EQ(c.second, 40);
    EXPECT_EQ(c.millisecond, 7);
}

}  // namespace
