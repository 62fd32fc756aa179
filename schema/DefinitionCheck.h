#pragma once
// A lint of the definition file: reads it as the generators do and reports, per line, what
// they would silently skip, misread, disagree on or reject. Texts are CP949 (cells as read).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace colvane {

struct CheckFinding {
    std::size_t line = 0;  // 1-based; 0 for a finding about the file as a whole (its name)
    std::string text;
    bool error = false;  // a generator refuses the definition for it, rather than misreading it
};

class Definition;

// `classBaseName` the name the class would get (CP949), or nothing
// to leave the name unchecked. Findings come in line order, the file-wide ones first.
// `textEncoding` adds CheckTextEncoding's findings ahead of the rest, from the one scan of the
// bytes that the check makes anyway.
std::vector<CheckFinding> CheckDefinition(const Definition& definition, std::optional<std::string_view> classBaseName,
                                          bool textEncoding = false);

// The same, with the file-wide findings (encoding, class name) put in `fileWide` and those of
// the lines handed to `take` one at a time as they are found, in line order.
void CheckDefinition(const Definition& definition, std::optional<std::string_view> classBaseName, bool textEncoding,
                     std::vector<CheckFinding>& fileWide, const std::function<void(CheckFinding&&)>& take);

// A C++ identifier that is not a keyword, in CP949: the base name stands alone in the generated
// code. ASCII letters, digits and "_", Hangul and Hanja letters; not a digit first.
bool IsCppIdentifier(std::string_view cp949);

}  // namespace colvane
