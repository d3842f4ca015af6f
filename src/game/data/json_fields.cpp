/*
 * Implements the scalar rules on which the records' JSON reading rests, and the matching writers.
 * ReadField finds a key and picks a ReadValue overload by the field's type; the overload checks
 * the JSON type before converting. Faults found here start with an empty path, and the enclosing
 * ReadField and container readers put their key or index in front as the exception passes up.
 */
#include "game/data/json_fields.h"

#include <cmath>
#include <limits>
#include <optional>

#include "services/common/json_float.h"

namespace Quorvell::Data::Json {

namespace {

[[noreturn]] void WrongType(const char* expected, const json& j) {
    throw DataError("", std::string("expected ") + expected + ", got " + j.type_name());
}

}  // namespace

void RequireObject(const json& j) {
    if (!j.is_object()) {
        WrongType("an object", j);
    }
}

void ReadValue(const json& j, int& out) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // This test has to come first: is_number_integer() is true for unsigned values too, and
    // 18446744073709551615 read as a signed 64-bit number would be -1 and pass the range check.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) {
            throw DataError("", "integer " + std::to_string(v) + " is out of the 32-bit range");
        }
        out = static_cast<int>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < kMin || v > kMax) {
            throw DataError("", "integer " + std::to_string(v) + " is out of the 32-bit range");
        }
        out = static_cast<int>(v);
    } else if (j.is_number_float()) {
        // A whole number written as a float is accepted, so 5.0 gives 5 and 1e3 gives 1000, but
        // 5.5 is refused.
        const double v = j.get<double>();
        if (!std::isfinite(v) || v != std::trunc(v)) {
            throw DataError("", "expected an integer, got " + j.dump());
        }
        // The range is checked before the cast because converting a double outside int's range is
        // undefined. A double holds both int limits exactly, so the comparison is exact.
        if (v < kMin || v > kMax) {
            throw DataError("", "integer " + j.dump() + " is out of the 32-bit range");
        }
        out = static_cast<int>(v);
    } else {
        WrongType("an integer", j);
    }
}

void ReadValue(const json& j, float& out) {
    if (!j.is_number()) {
        WrongType("a number", j);
    }
    const std::optional<float> v = services::FloatFromJson(j.get<double>());
    if (!v) {
        throw DataError("", "number " + j.dump() + " is out of the 32-bit float range");
    }
    out = *v;
}

void ReadValue(const json& j, bool& out) {
    if (!j.is_boolean()) {
        WrongType("a boolean", j);
    }
    out = j.get<bool>();
}

void ReadValue(const json& j, std::string& out) {
    if (!j.is_string()) {
        WrongType("a string", j);
    }
    out = j.get<std::string>();
}

void ReadValue(const json& j, DateTime& out) {
    if (!j.is_string()) {
        WrongType("an ISO 8601 date-time string", j);
    }
    // The type check above keeps get_ref from throwing nlohmann's own type_error, which ReadField
    // does not catch and so could not give a path.
    out = DateTime::FromIso8601(j.get_ref<const std::string&>());
}

json WriteValue(int value) {
    return json(value);
}
json WriteValue(float value) {
    return json(FloatForJson(value));
}
json WriteValue(bool value) {
    return json(value);
}
json WriteValue(const std::string& value) {
    return json(value);
}
json WriteValue(const DateTime& value) {
    return json(value.ToIso8601());
}

double FloatForJson(float value) {
    return services::FloatForJson(value);
}

json ParseText(std::string_view text) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::exception& error) {
        // parse_error for the syntax, out_of_range for a number beyond a double (1e400)
        throw DataError("", std::string("not valid JSON: ") + error.what());
    }
}

}  // namespace Quorvell::Data::Json
