#include "codegen/ReferenceTable.h"

#include <array>
#include <cctype>

#include "codegen/OutputWriter.h"
#include "definition/EntryReading.h"
#include "definition/IntegerConversion.h"
#include "platform/Cp949.h"

namespace colvane {

namespace {

std::string Cell(std::string_view cp949) { return EscapeTableCell(Cp949ToUtf8Lossy(cp949)); }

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

Result<std::string> ReferenceTableText(const Definition& definition) {
    enum : int { kSection, kKey, kType, kDefault, kExplain, kDim1, kDim2, kLast1, kLast2, kValues };
    // A row by shape: the sizes, then the first and the last INI key as the INI file writer writes them.
    const StencilNames names{{"section", kSection}, {"key", kKey},   {"type", kType},   {"default", kDefault},
                             {"explain", kExplain}, {"dim1", kDim1}, {"dim2", kDim2}, {"last1", kLast1},
                             {"last2", kLast2}};
    const Stencil scalar("| $section$ | $key$ | $type$ | scalar | $key$ | $default$ | $explain$ |\n", names);
    const Stencil oneDimensional(  // "…"
        "| $section$ | $key$ | $type$ | $dim1$ | $key$_0 \xE2\x80\xA6 $key$_$last1$ | $default$ | $explain$ |\n", names);
    const Stencil twoDimensional(  // "×", "…"
        "| $section$ | $key$ | $type$ | $dim1$ \xC3\x97 $dim2$ | $key$_0_0 \xE2\x80\xA6 $key$_$last1$_$last2$ | $default$ | "
        "$explain$ |\n",
        names);

    // Up to the first size the INI file writer rejects, so that the table fails where it fails.
    const std::vector<SizeFailure>& rejected = definition.sizeFailures();
    if (!rejected.empty()) return SizeFailureOf(definition.path(), rejected.front());
    std::string out;
    OutputWriter writer(out, LineEnds::Lf);
    writer.Write(Stencil("| Section | Key | Type | Shape | INI keys | Default | Comment |\n"
                         "|---|---|---|---|---|---|---|\n"));
    RowReader reader(definition);
    for (std::size_t i = 0; i < definition.rowCount(); ++i) {
        const DefinitionRow& row = reader.Read(i);
        const std::int32_t dim1 = *TryConvertToInt(row.Dim1);
        const std::int32_t dim2 = *TryConvertToInt(row.Dim2);
        const std::string cells[] = {Cell(row.Section),       Cell(row.Key),           Cell(row.Type),
                                     Cell(row.Default),       Cell(row.Explain),       std::to_string(dim1),
                                     std::to_string(dim2),    std::to_string(dim1 - 1), std::to_string(dim2 - 1)};
        const std::array<std::string_view, kValues> values{cells[0], cells[1], cells[2], cells[3], cells[4],
                                                           cells[5], cells[6], cells[7], cells[8]};
        switch (WriterShape(dim1, dim2)) {
            case Shape::Scalar: writer.Write(scalar, values); break;
            case Shape::OneDimensional: writer.Write(oneDimensional, values); break;
            case Shape::TwoDimensional: writer.Write(twoDimensional, values); break;
        }
    }
    return out;
}

Result<void> WriteReference(const ReferenceJob& job, const Definition& definition) {
    const Result<std::string> table = ReferenceTableText(definition);
    if (!table) return table.failure();
    return ReplaceWholeFile(job.target, *table, job.policy);
}

}  // namespace colvane
