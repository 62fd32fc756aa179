#pragma once
// Definitions saved as UTF-8: their conversion to the CP949 that every output holds
// (--input-encoding utf-8).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Failure.h"

namespace colvane {

// The definition's UTF-8 text in CP949 (a leading byte-order mark dropped), or the failure at
// the first character that is not well-formed UTF-8 or that CP949 cannot hold: its line and
// column (in characters); the caller names the file.
Result<std::string> ConvertUtf8Definition(std::string_view utf8);

}  // namespace colvane
