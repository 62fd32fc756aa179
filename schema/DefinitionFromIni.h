#pragma once
// A first definition from an existing INI file: one row for each key the platform's reader
// finds with a value ("=" on its line; the lines before the first header are section ""),
// sections and keys in file order. The companion _EXPLAIN and _DIVISION sections give comments
// and type names, so that a file the INI file writer made gives back a definition that writes
// it again byte for byte; elsewhere the ";" lines right above an entry are its comment, and
// types are guessed from the values. Runs of keys named as the writer names array elements
// (Key_0, Key_1 ... or Key_0_0, Key_0_1 ...) that hold one value become one array row. Every
// value becomes its row's default, so merging the definition back changes no value.
#include <string>
#include <vector>

#include "inifile/IniDocument.h"
#include "platform/Finding.h"
#include "schema/IniValueReading.h"

namespace colvane {

struct InferredDefinition {
    std::string csv;                 // CP949, CR LF, with its title line
    // What a definition cannot hold, in line order: one warning for each kind left out whole
    // (lines without "=", the UTF-8 text of a file without a byte-order mark, comments that
    // needed mending), and one for each other entry left out.
    std::vector<Finding> leftOut;
};

// A value gets a type only where `reading`'s class reads it back (TIniFile takes hexadecimal
// integers; a boolean takes the words the flavour's test knows); anything else is AnsiString.
// Reads the document only; it must hold no writes.
InferredDefinition DefinitionFromIni(IniDocument& document, const ClassReading& reading);

}  // namespace colvane
