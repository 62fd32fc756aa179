#pragma once
// What the check says about a definition saved as UTF-8 rather than CP949.
#include <cstddef>
#include <string_view>
#include <vector>

#include "schema/DefinitionCheck.h"

namespace colvane {

// A finding for a leading byte-order mark and one for the first line of UTF-8 text with
// multi-byte sequences, in line order; none for CP949 or plain ASCII.
std::vector<Finding> CheckTextEncoding(std::string_view bytes);
// The same, for a caller that has FirstUtf8MultibyteLine(bytes) already.
std::vector<Finding> TextEncodingFindings(std::string_view bytes, std::size_t firstUtf8Line);

}  // namespace colvane
