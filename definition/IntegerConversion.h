#pragma once
// The platform's integer conversion of array sizes: optional leading spaces, an optional sign,
// decimal digits or "$"/"x"/"0x" hexadecimal, nothing after, within the signed 32-bit range.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace colvane {

// "'%s' is not a valid integer value", with the text in place of %s.
std::string ConversionMessage(std::string_view text);

// Nothing for text the conversion rejects.
std::optional<std::int32_t> TryConvertToInt(std::string_view text);

}  // namespace colvane
