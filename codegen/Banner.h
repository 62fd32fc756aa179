#pragma once
// The comment block at the top of both generated files, and the separator line between their parts.
#include <string_view>

#include "codegen/OutputWriter.h"
#include "state/WorkingState.h"

namespace colvane {

// Two slashes and 75 hyphens.
inline constexpr std::string_view kSeparator = "//---------------------------------------------------------------------------\n";
static_assert(kSeparator.size() == 2 + 75 + 1);

// The nine banner lines with the form's banner texts; the last ends with a line end when
// `closingLineEnd` (the source), without one for the header, whose next line starts with it.
void WriteBanner(const WorkingState& form, std::string_view className, OutputWriter& out, bool closingLineEnd);

}  // namespace colvane
