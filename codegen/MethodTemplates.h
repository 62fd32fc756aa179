#pragma once
// The template tables of the generated ReadIni and SaveIni methods: every line with the
// selections it is written for, in writing order; the line's text names the row values it takes.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "definition/EntryReading.h"
#include "definition/Flavour.h"
#include "definition/TemplateSet.h"

namespace colvane {

// When a line is written: for one flavour (TIniFile / VclProfile / Mfc), for the pair
// TIniFile / Profile, or for the tool (VclTool / MfcTool).
enum class When : std::uint8_t {
    Always,
    TIniFile,      // tool 0 with INI function 1
    VclProfile,    // tool 0 with INI function 0
    Mfc,           // tool 1, whatever the INI function
    Profile,       // every selection but TIniFile
    VclTool,       // tool 0
    MfcTool,       // tool 1
};

// "n", "d", "b", "c", "s", or "" for TypeGroup::None: the member's prefix after "m_".
std::string_view MemberPrefix(TypeGroup group);
// "int m_n", "AnsiString m_s", ... or "" for HeaderType::None: what a declaration puts before Key.
// The mended VCL strings are String, which follows the build's character type.
std::string_view HeaderDeclarationStart(HeaderType type, Flavour flavour, TemplateSet set);

// Which template sets a line belongs to: a mended line stands right after the classic line it replaces.
enum class InSet : std::uint8_t { Both, Classic, Mended };

// One template: its text names its placeholders ($section$, $key$, $default$, $explain$,
// $dim1$, $dim2$, $class$ for the class base name, $stem$ for the member stem).
struct TemplateLine {
    When when;
    std::string_view text;
    InSet set = InSet::Both;
};

using TemplateLines = std::vector<TemplateLine>;

// The lines of one entry shape and type group, written between the shape's frame lines.
struct EntryTemplates {
    Shape shape;
    TypeGroup group;
    TemplateLines lines;
};

struct MethodTemplates {
    TemplateLines head;
    std::vector<EntryTemplates> entries;
    TemplateLines tail;
};

bool LineApplies(When when, Flavour flavour);
bool InTemplateSet(InSet lineSet, TemplateSet set);

}  // namespace colvane
