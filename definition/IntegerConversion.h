#pragma once
// The platform's integer conversion of array sizes: optional leading spaces, an optional sign,
// decimal digits or "$"/"x"/"0x" hexadecimal, nothing after, within the signed 32-bit range.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace colvane {

class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// "'%s' is not a valid integer value", with the text in place of %s.
std::string ConversionMessage(std::string_view text);

std::optional<std::int32_t> TryConvertToInt(std::string_view text);
// Throws ConversionError for text the conversion rejects.
std::int32_t ConvertToInt(std::string_view text);

}  // namespace colvane
