#pragma once
// Definitions saved as UTF-8: what the check says about them, and their conversion to the CP949
// that every output holds (--input-encoding utf-8).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definition/DefinitionCheck.h"

namespace colvane {

// A finding for a leading byte-order mark and one for the first line of UTF-8 text with
// multi-byte sequences, in line order; none for CP949 or plain ASCII.
std::vector<CheckFinding> CheckTextEncoding(std::string_view bytes);

struct Utf8ConversionError {
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // 1-based, in characters
    std::string reason;      // UTF-8
};

struct Cp949Definition {
    std::string bytes;                         // CP949, a leading byte-order mark dropped
    std::optional<Utf8ConversionError> error;  // the first character that could not be converted
};

// The definition's UTF-8 text in CP949, or the first character that is not well-formed UTF-8
// or that CP949 cannot hold (then `bytes` is empty).
Cp949Definition ConvertUtf8Definition(std::string_view utf8);

}  // namespace colvane
