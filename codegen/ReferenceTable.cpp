#include "codegen/ReferenceTable.h"

#include <cctype>

#include "definition/DefinitionRow.h"
#include "definition/EntryReading.h"
#include "definition/WriterSizes.h"
#include "platform/Cp949.h"

namespace colvane {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // "…"
constexpr std::string_view kTimes = "\xC3\x97";        // "×"

std::string Cell(std::string_view cp949) { return EscapeTableCell(Cp949ToUtf8Lossy(cp949)); }

}  // namespace

namespace {
bool IsWordByte(unsigned char c) { return std::isalnum(c) != 0 || c >= 0x80; }
}  // namespace

std::string EscapeTableCell(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // Every byte that could start Markdown markup is escaped, so the cell shows the bytes
        // the INI file holds; a backslash too, or one before a "|" would take the escape away.
        // An underscore inside a word (Baud_0) is no markup and stays as it is.
        bool markup = c == '|' || c == '\\' || c == '`' || c == '*' || c == '[' || c == ']' || c == '<' ||
                      c == '>' || c == '&' || c == '~';
        if (c == '_') {
            const bool wordBefore = i > 0 && IsWordByte(static_cast<unsigned char>(utf8[i - 1]));
            const bool wordAfter = i + 1 < utf8.size() && IsWordByte(static_cast<unsigned char>(utf8[i + 1]));
            markup = !(wordBefore && wordAfter);
        }
        if (markup) out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

std::string WriteReferenceTable(DefinitionStream& definition) {
    std::string out =
        "| Section | Key | Type | Shape | INI keys | Default | Comment |\n"
        "|---|---|---|---|---|---|---|\n";
    // The sizes are converted at their commas, as the INI file writer does, so a bad size
    // fails here exactly where it fails there.
    WriterSizes sizes;
    ReaderHooks hooks;
    sizes.Follow(hooks);
    ReadDefinitionRows(
        definition,
        [&](const DefinitionRow& row) {
            const Shape shape = WriterShape(sizes.dim1, sizes.dim2);
            const std::string key = Cell(row.Key);
            std::string shapeText;
            std::string keys;
            switch (shape) {
                case Shape::Scalar:
                    shapeText = "scalar";
                    keys = key;
                    break;
                case Shape::OneDimensional:
                    shapeText = std::to_string(sizes.dim1);
                    keys = key + "_0 " + std::string(kEllipsis) + " " + key + "_" + std::to_string(sizes.dim1 - 1);
                    break;
                case Shape::TwoDimensional:
                    shapeText = std::to_string(sizes.dim1) + " " + std::string(kTimes) + " " + std::to_string(sizes.dim2);
                    keys = key + "_0_0 " + std::string(kEllipsis) + " " + key + "_" + std::to_string(sizes.dim1 - 1) + "_" +
                           std::to_string(sizes.dim2 - 1);
                    break;
            }
            out += "| " + Cell(row.Section) + " | " + key + " | " + Cell(row.Type) + " | " + shapeText + " | " + keys +
                   " | " + Cell(row.Default) + " | " + Cell(row.Explain) + " |\n";
        },
        hooks);
    return out;
}

}  // namespace colvane
