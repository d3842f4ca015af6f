#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Numbers as the control panel's text inputs hold them: plain decimal text with a point,
/// written and read the same way on every device whatever its language or number format
/// (a decimal-comma system still reads "0.5" as a half). Surrounding spaces are allowed;
/// anything else that is not a number, or a number beyond the type, reads as none.
class NumberText {
public:
    /// The shortest text that reads back as `value` ("0.5", "12", "-3.25").
    static std::string Format(float value);
    /// The text of a whole number.
    static std::string Format(int value);
    /// The float in `text`, or none when it is not a number (or not finite).
    static std::optional<float> ParseFloat(std::string_view text);
    /// The whole number in `text`, or none when it is not one or does not fit an int.
    static std::optional<int> ParseInt(std::string_view text);
};
