#pragma once
// The platform's integer conversion of array sizes: optional leading spaces, an optional sign,
// decimal digits or "$"/"x"/"0x" hexadecimal, nothing after, within the signed 32-bit range.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace colvane {

class ConversionError : public std::runtime_error {
public:
    // `line`: the definition line of the text, 0 where it is not known.
    explicit ConversionError(std::string_view text, std::size_t line = 0);
    const std::string& text() const { return text_; }
    std::size_t line() const { return line_; }

private:
    std::string text_;
    std::size_t line_;
};

// "'%s' is not a valid integer value", with the text in place of %s.
std::string ConversionMessage(std::string_view text);

// Nothing for text the conversion rejects.
std::optional<std::int32_t> TryConvertToInt(std::string_view text);

}  // namespace colvane
