#pragma once
// Definitions saved as UTF-8: what the check says about them, and their conversion to the CP949
// that every output holds (--input-encoding utf-8).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definition/DefinitionCheck.h"
#include "platform/Failure.h"

namespace colvane {

// A finding for a leading byte-order mark and one for the first line of UTF-8 text with
// multi-byte sequences, in line order; none for CP949 or plain ASCII.
std::vector<CheckFinding> CheckTextEncoding(std::string_view bytes);
// The same, for a caller that has FirstUtf8TextLine(bytes) already.
std::vector<CheckFinding> TextEncodingFindings(std::string_view bytes, std::size_t firstUtf8Line);

// The definition's UTF-8 text in CP949 (a leading byte-order mark dropped) into `cp949`, or
// the failure at the first character that is not well-formed UTF-8 or that CP949 cannot hold:
// its line and column (in characters); the caller names the file.
std::optional<Failure> ConvertUtf8Definition(std::string_view utf8, std::string& cp949);

}  // namespace colvane
