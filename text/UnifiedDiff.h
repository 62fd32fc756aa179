#pragma once
// A unified diff of two texts, line by line, as `diff -u` writes it: lines split at LF (a CR
// stays in its line), three lines of context, "\ No newline at end of file" after a last line
// without LF. Minimal (Myers) for up to a few thousand changed lines between the common start
// and end; beyond that the changed middle is shown removed and added whole.
#include <string>
#include <string_view>

namespace colvane {

// "" when the texts are equal. `oldName`/`newName` follow "--- " and "+++ ".
std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view oldName,
                        std::string_view newName);

}  // namespace colvane
