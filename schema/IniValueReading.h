#pragma once
// How the generated class reads an INI value of each type group, per flavour and template set:
// which texts it takes as a value of the entry's type, and what it makes of the others.
#include <optional>
#include <string>
#include <string_view>

#include "definition/EntryReading.h"
#include "definition/TemplateSet.h"

namespace colvane {

// Which class reads the file: its flavour's reader and its template set.
struct ClassReading {
    // The TIniFile flavour reads through ReadInteger, ReadFloat and ReadBool; the profile
    // flavours through GetPrivateProfileInt, atof and a text comparison.
    bool tiniFile = false;
    // The mended templates' boolean test is false for "false" in any case and "0"; they read
    // "CString" and "cstring" alike.
    TemplateSet templates = TemplateSet::Classic;
};

// Nothing when the class reads `value` (as the file holds it, blanks trimmed) as a value of
// `group`; otherwise what the class does with it instead, as a clause ("ReadInteger gives the
// default 3"). Character, string and unknown groups take every text.
std::optional<std::string> UnreadValue(TypeGroup group, const ClassReading& reader, std::string_view value,
                                       std::string_view defaultValue);

// A whole decimal integer in the signed 32-bit range, as GetPrivateProfileInt reads it through.
bool IsDecimalInteger(std::string_view text);
// A whole decimal number: sign, digits with at most one ".", an exponent; at least one digit.
bool IsDecimalNumber(std::string_view text);

}  // namespace colvane
