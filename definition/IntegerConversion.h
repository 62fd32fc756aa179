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

// Dim1 and Dim2 as the INI file writer reads them: converted from cells 4 and 5 at the comma
// after each (so a bad size stops a pass even in a line that never becomes a row), kept from
// one line to the next until overwritten. Hand OnCell to the reader's cell hook.
struct ConvertedSizes {
    std::int32_t dim1 = 0;
    std::int32_t dim2 = 0;
    void OnCell(int cell, std::string_view text) {
        if (cell == 4) dim1 = ConvertToInt(text);
        if (cell == 5) dim2 = ConvertToInt(text);
    }
};

}  // namespace colvane
