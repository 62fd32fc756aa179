#pragma once
// A lint of the definition file: reads it as the generators do and reports, per line, what
// they would silently skip, misread or disagree on (warnings) or reject (errors). Texts are
// CP949 (cells as read); a finding about the file as a whole (its name) has line 0.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Finding.h"

namespace colvane {

class Definition;
struct ClassChoice;

// `classBaseName` the name the class would get (CP949), or nothing
// to leave the name unchecked. Findings come in line order, the file-wide ones first.
// `textEncoding` adds CheckTextEncoding's findings ahead of the rest, from the one scan of the
// bytes that the check makes anyway. `choice` is the class whose reading of the rows is judged
// (nothing: colvane-gen's default).
std::vector<Finding> CheckDefinition(const Definition& definition, std::optional<std::string_view> classBaseName,
                                          bool textEncoding = false, const ClassChoice* choice = nullptr);

// The same, with the file-wide findings (encoding, class name) put in `fileWide` and those of
// the lines handed to `take` one at a time as they are found, in line order.
void CheckDefinition(const Definition& definition, std::optional<std::string_view> classBaseName, bool textEncoding,
                     const ClassChoice& choice, std::vector<Finding>& fileWide,
                     const std::function<void(Finding&&)>& take);

// A C++ identifier that is not a keyword, in CP949: the base name stands alone in the generated
// code. ASCII letters, digits and "_", Hangul and Hanja letters; not a digit first.
bool IsCppIdentifier(std::string_view cp949);

}  // namespace colvane
