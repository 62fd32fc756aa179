#pragma once
// What the chosen class makes of a row otherwise than its cells say: a classic literal that is
// not the cell, a default the class misreads as its type, a comment that swallows the next
// line, an unknown type name; and rows as spreadsheets save them. Each finding is one CP949 text.
#include <functional>
#include <string>
#include <string_view>

#include "definition/DefinitionRow.h"
#include "definition/Flavour.h"
#include "definition/TemplateSet.h"
#include "schema/IniValueReading.h"

namespace colvane {

class Definition;

// The class a definition is generated into: the default is colvane-gen's (VCL, profile functions).
struct ClassChoice {
    Flavour flavour = Flavour::VclProfile;
    TemplateSet templates = TemplateSet::Classic;
};

inline ClassReading ReadingOf(const ClassChoice& choice) {
    return ClassReading{choice.flavour == Flavour::TIniFile, choice.templates};
}

using TakeText = std::function<void(std::string&&)>;

// The literals, the default as the class reads it back from the file Ini Gen writes (by the
// readings --validate judges with), and the comment line.
void CheckClassReading(const DefinitionRow& row, const ClassChoice& choice, const TakeText& add);

// For a type name neither the header nor the methods know: the names they know under the set,
// and the nearest of them when one is close.
std::string UnknownTypeText(std::string_view type, TemplateSet templates);

// A line that a spreadsheet would read otherwise: quoted fields ("a,b", "say ""hi"""), and
// text after the eighth comma, which no row reads.
void CheckSpreadsheetCells(const Definition& definition, const DefinitionRow& row, const TakeText& add);

}  // namespace colvane
