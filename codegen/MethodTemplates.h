#pragma once
// The template tables of the generated ReadIni and SaveIni methods: every line with the
// selections it is written for and the row values that fill it, in writing order.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "definition/EntryReading.h"
#include "state/WorkingState.h"

namespace colvane {

// When a line is written. The three-way choice (TIniFile / VclProfile / MfcOtherwise) and
// the TIniFile / Profile pair follow FlavourOf; VclTool / MfcTool follow the tool alone.
enum class When : std::uint8_t {
    Always,
    TIniFile,      // tool 0 with INI function 1
    VclProfile,    // tool 0 with INI function 0
    MfcOtherwise,  // the third line of a three-way choice: neither of the two above
    Profile,       // every selection but TIniFile
    VclTool,       // tool 0
    MfcTool,       // tool 1
};

// The values that fill a line's placeholders, in placeholder order.
enum class Fill : std::uint8_t {
    Nothing,
    ClassName,
    Stem,
    StemStem,
    SectionKey,
    SectionKeyDefault,
    SectionKeyStem,
    StemSectionKeyDefault,
};

// Which template sets a line belongs to: a mended line stands right after the classic line it replaces.
enum class InSet : std::uint8_t { Both, Classic, Mended };

struct TemplateLine {
    When when;
    std::string_view text;
    Fill fill = Fill::Nothing;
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

bool LineApplies(When when, int toolSelect, int iniFunction);
bool InTemplateSet(InSet lineSet, TemplateSet set);

}  // namespace colvane
