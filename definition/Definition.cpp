/*
 * Turns the bytes of a definition file into an index of its rows, and turns an index entry back
 * into cells when a pass asks for the row. Input is first checked for forms the reader cannot
 * take, converted if it is UTF-8, and then scanned once from start to end. The scan keeps an
 * offset and a packed byte per row, and notes rejected sizes, short lines and how the data ended.
 * Reading a row splits its line again from that offset, relying on the scan having seen eight
 * commas there.
 */
#include "definition/Definition.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "definition/IntegerConversion.h"
#include "definition/TextEncoding.h"
#include "definition/Utf8Definition.h"
#include "platform/Cp949.h"
#include "platform/WholeFile.h"

namespace colvane {

namespace {

// A cell's text: trimmed unless it is cell 0, every CR dropped. Only a cell that holds a CR
// inside is copied, into `scratch`.
std::string_view CellText(const char* begin, const char* end, bool trim, std::string& scratch) {
    std::string_view text(begin, static_cast<std::size_t>(end - begin));
    if (trim) text = TrimCell(text);
    // An empty text returns before memchr, whose pointer must be valid even for a length of zero.
    // The result views either the file's bytes or `scratch`, so a scratch string must not be
    // reused while its view is needed.
    if (text.empty() || std::memchr(text.data(), '\r', text.size()) == nullptr) return text;
    scratch.clear();
    for (const char c : text)
        if (c != '\r') scratch.push_back(c);
    return scratch;
}

bool HasByteOtherThanCr(const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p)
        if (*p != '\r') return true;
    return false;
}

// Null when the byte is not in [from, to), an empty range included.
const char* Find(const char* from, const char* to, char byte) {
    return static_cast<const char*>(std::memchr(from, byte, static_cast<std::size_t>(to - from)));
}

}  // namespace

// The cell's text is still CP949, so the whole message is built first and then converted to UTF-8.
Failure SizeFailureOf(const std::string& path, const SizeFailure& size) {
    return Failure{.file = path, .line = size.line, .cause = Cp949ToUtf8Lossy(ConversionMessage(size.text))};
}

// The match is exact and case counts: "Int" is Unknown, and "cstring" and "CString" are two
// different types. The value shares a byte with three flags, so it must fit in the low four bits.
TypeName TypeNameOf(std::string_view type) {
    if (type == "int" || type == "long") return TypeName::IntOrLong;
    if (type == "float" || type == "double") return TypeName::FloatOrDouble;
    if (type == "bool" || type == "BOOL") return TypeName::BoolOrBOOL;
    if (type == "char") return TypeName::Char;
    if (type == "AnsiString") return TypeName::AnsiString;
    if (type == "cstring") return TypeName::LowerCstring;
    if (type == "CString") return TypeName::CString;
    return TypeName::Unknown;
}

Result<Definition> Definition::Read(const std::string& path, InputEncoding encoding) {
    return FromInput(ReadWholeFile(path), path, encoding);
}

Result<Definition> Definition::FromInput(Result<std::string> file, const std::string& path, InputEncoding encoding) {
    if (!file) return std::move(file).failure();
    // Read as CP949 (or UTF-8), such a file would give a class of NUL bytes, or no row at all.
    const char* refusal = nullptr;
    // Both tests look at the raw bytes, before any conversion, and apply to either encoding.
    if (LooksLikeUtf16(*file)) {
        refusal = "the definition is UTF-16 text, which the reader does not take; save it as CP949 (or as UTF-8 and "
                  "give --input-encoding utf-8)";
    } else if (EndsLinesWithCrAlone(*file)) {
        refusal = "the lines of the definition end in CR alone, and the reader drops every CR, so it would give no "
                  "row; save it with LF or CR LF line ends";
    }
    if (refusal != nullptr)
        return Failure{.file = path, .cause = refusal + std::string("; nothing was written"), .kind = FailureKind::Open};
    if (encoding == InputEncoding::Utf8) {
        Result<std::string> converted = ConvertUtf8Definition(*file);
        if (!converted) {
            Failure failure = std::move(converted).failure();
            // The converter is given only the bytes, so the path is filled in here.
            failure.file = path;
            return failure;
        }
        *file = std::move(*converted);
    }
    return FromBytes(std::move(*file), path);
}

Result<Definition> Definition::FromBytes(std::string bytes, std::string path) {
    // Records hold 32-bit offsets: eight bytes a row instead of sixteen.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        return Failure{.file = std::move(path), .cause = "the definition is larger than 4 GiB", .kind = FailureKind::Open};
    // The bytes must be in place before Index runs. It stores offsets, not pointers, so the
    // records stay right when the definition is moved, even if a short string's buffer changes
    // address.
    Definition definition;
    definition.path_ = std::move(path);
    definition.bytes_ = std::move(bytes);
    definition.Index();
    return definition;
}

void Definition::Index() {
    const char* const data = bytes_.data();
    const char* const fileEnd = data + bytes_.size();
    // The first 0x1A bounds all that follows, even when it stands in the title line.
    const char* const substitute = Find(data, fileEnd, '\x1A');
    const char* const inputEnd = substitute != nullptr ? substitute : fileEnd;
    const char* const titleEnd = Find(data, inputEnd, '\n');
    if (titleEnd == nullptr) {
        end_.cause = substitute != nullptr ? DataEnd::Cause::Substitute1A : DataEnd::Cause::EndOfInput;
        end_.offset = static_cast<std::size_t>(inputEnd - data);
        dataStart_ = end_.offset;
        return;
    }
    const char* pos = titleEnd + 1;
    dataStart_ = static_cast<std::size_t>(pos - data);
    // Searched only up to the 0x1A, so the earlier of the two bytes decides the cause.
    const char* const ff = Find(pos, inputEnd, '\xFF');
    const char* const dataEnd = ff != nullptr ? ff : inputEnd;
    const DataEnd::Cause endCause = ff != nullptr           ? DataEnd::Cause::Byte0xFF
                                    : substitute != nullptr ? DataEnd::Cause::Substitute1A
                                                            : DataEnd::Cause::EndOfInput;

    // Sized once: a line gives at most one row.
    std::size_t lines = 1;
    for (const char* p = pos; (p = Find(p, dataEnd, '\n')) != nullptr; ++p) ++lines;
    rows_.reserve(lines);
    readings_.reserve(lines);

    std::string scratch[3];
    std::size_t line = 2;
    while (pos != dataEnd) {
        const char* const lineStart = pos;
        const char* const lf = Find(pos, dataEnd, '\n');
        const char* const stop = lf != nullptr ? lf : dataEnd;
        std::size_t commas = 0;
        std::string_view type, dim1, dim2;
        const char* cell = lineStart;
        while (commas < 8) {
            // A plain loop: cells are a few bytes, shorter than a memchr call is worth.
            const char* comma = cell;
            while (comma != stop && *comma != ',') ++comma;
            if (comma == stop) break;
            if (commas >= 3 && commas <= 5) {
                // Each of the three cells has its own scratch string, since all three views are
                // still needed when the row is packed.
                const std::string_view text = CellText(cell, comma, true, scratch[commas - 3]);
                if (commas == 3) {
                    type = text;
                } else {
                    (commas == 4 ? dim1 : dim2) = text;
                    // Checked at the cell's comma, before it is known whether the line gives a
                    // row: "A,B,C,int,x," records "x" as a rejected cell 4 and then also counts as
                    // a short line with 5 commas.
                    if (!TryConvertToInt(text)) {
                        sizeFailures_.push_back({line, static_cast<int>(commas), std::string(text),
                                                 static_cast<std::size_t>(comma - data), rows_.size()});
                    }
                }
            }
            ++commas;
            cell = comma + 1;
        }
        if (commas == 8) {
            // rows_ and readings_ grow together, so one index serves both.
            rows_.push_back({static_cast<std::uint32_t>(lineStart - data), static_cast<std::uint32_t>(line)});
            // `cell` is now just past the eighth comma, so the CR of a CR LF line end does not set
            // the flag and such rows need no copying.
            const bool hasCr = Find(lineStart, cell, '\r') != nullptr;
            readings_.push_back(Pack(TypeNameOf(type), HeaderHasBound(dim1), HeaderHasBound(dim2), hasCr));
        }
        // The last line has no LF; if it is short, that is told by end_ and not by shortLines_.
        if (lf == nullptr) {
            end_.line = line;
            end_.commasInLine = commas;
            end_.lineHadBytes = HasByteOtherThanCr(lineStart, stop);
            break;
        }
        if (commas < 8 && HasByteOtherThanCr(lineStart, stop)) shortLines_.push_back({line, commas});
        pos = lf + 1;
        ++line;
    }
    if (pos == dataEnd) end_.line = line;
    end_.cause = endCause;
    end_.offset = static_cast<std::size_t>(dataEnd - data);
}

// An empty or reversed range gives 0 instead of wrapping around; `to` must not lie past the end of
// the bytes. Ten bytes with one CR among them count as 9.
std::size_t Definition::ReadBytesBetween(std::size_t from, std::size_t to) const {
    if (to <= from) return 0;
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(from);
    const auto end = bytes_.begin() + static_cast<std::ptrdiff_t>(to);
    return (to - from) - static_cast<std::size_t>(std::count(begin, end, '\r'));
}

// `index` must be below rowCount(); it is not checked. The same row_ is filled again on each call.
const DefinitionRow& RowReader::Read(std::size_t index) {
    const Definition::Record record = definition_.rows_[index];
    const std::uint8_t reading = definition_.readings_[index];
    const char* const data = definition_.bytes_.data();
    const char* cell = data + record.start;
    std::string_view* const cells[8] = {&row_.No,   &row_.Section, &row_.Key,     &row_.Type,
                                        &row_.Dim1, &row_.Dim2,    &row_.Default, &row_.Explain};
    const bool hasCr = (reading & Definition::kHasCr) != 0;
    for (std::size_t i = 0; i < 8; ++i) {
        // The record was made at the eighth comma, so each comma is there. Cells are a few
        // bytes long: a plain loop finds the comma, where a memchr call costs more than the bytes.
        const char* comma = cell;
        while (*comma != ',') ++comma;
        // Without a CR the cells are views straight into the definition's bytes, which must
        // therefore outlive them.
        if (hasCr) {
            *cells[i] = CellText(cell, comma, i != 0, scratch_[i]);
        } else {
            const std::string_view text(cell, static_cast<std::size_t>(comma - cell));
            *cells[i] = i != 0 ? TrimCell(text) : text;
        }
        cell = comma + 1;
    }
    row_.line = record.line;
    // Just past the eighth comma, as an offset in the file.
    row_.rowEnd = static_cast<std::size_t>(cell - data);
    // Undoes Pack: 0x32 is type value 2 with both bounds set and no CR.
    row_.type = static_cast<TypeName>(reading & 0x0Fu);
    row_.bound1 = (reading & Definition::kBound1) != 0;
    row_.bound2 = (reading & Definition::kBound2) != 0;
    return row_;
}

}  // namespace colvane
