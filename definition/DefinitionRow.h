#pragma once
// One row of the definition as the passes see it: its eight cells (cell 0 as read, the others
// trimmed, every CR dropped), its line, and the readings taken once when the file was read.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace colvane {

// The type names the generators tell apart; spellings that read alike share a value.
enum class TypeName : std::uint8_t {
    Unknown,
    IntOrLong,      // "int", "long"
    FloatOrDouble,  // "float", "double"
    BoolOrBOOL,     // "bool", "BOOL"
    Char,           // "char"
    AnsiString,     // "AnsiString"
    LowerCstring,   // "cstring": the methods' string type only
    CString,        // "CString": the header's string type only
};

TypeName TypeNameOf(std::string_view type);

// Whether the header appends "[" + dim + "]" for this text (anything but "0" and "1").
inline bool HeaderHasBound(std::string_view dim) { return dim != "0" && dim != "1"; }

struct DefinitionRow {
    std::string_view No;
    std::string_view Section;
    std::string_view Key;
    std::string_view Type;
    std::string_view Dim1;
    std::string_view Dim2;
    std::string_view Default;
    std::string_view Explain;
    std::size_t line = 0;      // 1-based line of the file (the title line is 1)
    std::size_t rowEnd = 0;    // offset in the file just after the row's eighth comma
    TypeName type = TypeName::Unknown;
    bool bound1 = false;       // HeaderHasBound(Dim1)
    bool bound2 = false;       // HeaderHasBound(Dim2)
};

// Removes bytes 0x00..0x20 from both ends.
inline std::string_view TrimCell(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
    return text.substr(begin, end - begin);
}

}  // namespace colvane
