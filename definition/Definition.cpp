#include "definition/Definition.h"

#include <algorithm>
#include <array>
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

const char* Find(const char* from, const char* to, char byte) {
    return static_cast<const char*>(std::memchr(from, byte, static_cast<std::size_t>(to - from)));
}

}  // namespace

Failure SizeFailureOf(const std::string& path, const SizeFailure& size) {
    return Failure{.file = path, .line = size.line, .cause = Cp949ToUtf8Lossy(ConversionMessage(size.text))};
}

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

Result<Definition> Definition::Read(const std::string& path, InputEncoding encoding, DefinitionVisitor* visitor) {
    return FromInput(ReadWholeFile(path), path, encoding, visitor);
}

Result<Definition> Definition::FromInput(Result<std::string> file, const std::string& path, InputEncoding encoding,
                                         DefinitionVisitor* visitor) {
    if (!file) return std::move(file).failure();
    // Read as CP949 (or UTF-8), such a file would give a class of NUL bytes, or no row at all.
    const char* refusal = nullptr;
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
            failure.file = path;
            return failure;
        }
        *file = std::move(*converted);
    }
    return FromBytes(std::move(*file), path, visitor);
}

Result<Definition> Definition::FromBytes(std::string bytes, std::string path, DefinitionVisitor* visitor) {
    // Records hold 32-bit offsets: eight bytes a row instead of sixteen.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        return Failure{.file = std::move(path), .cause = "the definition is larger than 4 GiB", .kind = FailureKind::Open};
    Definition definition;
    definition.path_ = std::move(path);
    definition.bytes_ = std::move(bytes);
    // The visitor sees this definition while it is read; it holds no reference past End.
    Pass(definition, &definition, visitor);
    return definition;
}

namespace {

// What the line pass notes of a byte, one table look-up a byte.
constexpr std::uint8_t kComma = 1, kCr = 2, kHigh = 4, kNul = 8, kQuote = 16;
constexpr std::array<std::uint8_t, 256> kByteClass = [] {
    std::array<std::uint8_t, 256> table{};
    table[static_cast<unsigned char>(',')] = kComma;
    table[static_cast<unsigned char>('\r')] = kCr;
    table[static_cast<unsigned char>('"')] = kQuote;
    table[0] = kNul;
    for (std::size_t b = 0x80; b < 0x100; ++b) table[b] = kHigh;
    return table;
}();

unsigned ClassesOf(const char* begin, const char* end) {
    unsigned classes = 0;
    for (const char* p = begin; p != end; ++p) classes |= kByteClass[static_cast<unsigned char>(*p)];
    return classes;
}

}  // namespace

void Definition::Pass(const Definition& self, Definition* store, DefinitionVisitor* visitor) {
    const char* const data = self.bytes_.data();
    const char* const fileEnd = data + self.bytes_.size();
    const char* const substitute = Find(data, fileEnd, '\x1A');
    const char* const inputEnd = substitute != nullptr ? substitute : fileEnd;
    const char* const titleEnd = Find(data, inputEnd, '\n');
    DataEnd end;
    const auto finish = [&](std::size_t dataStart) {
        if (store != nullptr) {
            store->dataStart_ = dataStart;
            store->end_ = end;
        }
        if (visitor != nullptr) visitor->End(end);
    };
    if (titleEnd == nullptr) {
        if (visitor != nullptr) {
            visitor->Begin(self, 0);
            if ((ClassesOf(data, inputEnd) & kHigh) != 0) visitor->HighBytes(1, 0);
        }
        end.cause = substitute != nullptr ? DataEnd::Cause::Substitute1A : DataEnd::Cause::EndOfInput;
        end.offset = static_cast<std::size_t>(inputEnd - data);
        finish(end.offset);
        return;
    }
    const char* pos = titleEnd + 1;
    const std::size_t dataStart = static_cast<std::size_t>(pos - data);
    const char* const ff = Find(pos, inputEnd, '\xFF');
    const char* const dataEnd = ff != nullptr ? ff : inputEnd;
    const DataEnd::Cause endCause = ff != nullptr           ? DataEnd::Cause::Byte0xFF
                                    : substitute != nullptr ? DataEnd::Cause::Substitute1A
                                                            : DataEnd::Cause::EndOfInput;

    // Sized once: a line gives at most one row.
    std::size_t lines = 1;
    for (const char* p = pos; (p = Find(p, dataEnd, '\n')) != nullptr; ++p) ++lines;
    if (store != nullptr) {
        // Where and how the data ends is known before its lines: a visitor may ask the
        // definition while it is read (its line comes at the end).
        store->end_.cause = endCause;
        store->end_.offset = static_cast<std::size_t>(dataEnd - data);
        store->dataStart_ = dataStart;
        store->rows_.reserve(lines);
        store->readings_.reserve(lines);
    }
    if (visitor != nullptr) {
        visitor->Begin(self, lines);
        if ((ClassesOf(data, titleEnd) & kHigh) != 0) visitor->HighBytes(1, 0);
    }

    DefinitionRow row;
    std::string scratch[8];
    SizeFailure sizes[2];
    std::size_t rows = 0;
    std::size_t line = 2;
    while (pos != dataEnd) {
        const char* const lineStart = pos;
        const char* const lf = Find(pos, dataEnd, '\n');
        const char* const stop = lf != nullptr ? lf : dataEnd;
        // Each byte of the line once: the commas of its first eight cells, and what it holds.
        const char* cells[9] = {lineStart};
        std::size_t commas = 0;
        unsigned classes = 0;  // of the cells, up to the eighth comma
        const char* p = lineStart;
        for (; p != stop; ++p) {
            const std::uint8_t k = kByteClass[static_cast<unsigned char>(*p)];
            classes |= k;
            if ((k & kComma) != 0) {
                cells[++commas] = p + 1;
                if (commas == 8) break;
            }
        }
        // The rest of the line after its cells; the line the data ends in runs on past the
        // data's end (a 0x1A or 0xFF) to its LF.
        const char* const lineEnd = lf != nullptr ? stop : [&] {
            const char* next = Find(dataEnd, fileEnd, '\n');
            return next != nullptr ? next : fileEnd;
        }();
        // After the eighth comma: what it holds, and whether anything but blanks (no row reads it).
        unsigned rest = 0;
        bool restVisible = false;
        for (const char* q = p != stop ? p + 1 : stop; q != stop; ++q) {
            rest |= kByteClass[static_cast<unsigned char>(*q)];
            restVisible = restVisible || static_cast<unsigned char>(*q) > 0x20;
        }
        const bool high = ((classes | rest | ClassesOf(stop, lineEnd)) & kHigh) != 0;
        if (visitor != nullptr && high) visitor->HighBytes(line, static_cast<std::size_t>(lineStart - data));
        const bool hasCr = (classes & kCr) != 0;
        // Cell i runs from cells[i] to the comma before cells[i + 1].
        const auto cell = [&](std::size_t i) {
            return hasCr ? CellText(cells[i], cells[i + 1] - 1, i != 0, scratch[i])
                         : i != 0 ? TrimCell(std::string_view(cells[i], static_cast<std::size_t>(cells[i + 1] - 1 - cells[i])))
                                  : std::string_view(cells[i], static_cast<std::size_t>(cells[i + 1] - 1 - cells[i]));
        };
        std::string_view type, dim[2];
        std::optional<std::int32_t> size[2];
        std::size_t rejected = 0;
        if (commas > 3) type = cell(3);
        for (std::size_t i = 4; i <= 5 && commas > i; ++i) {
            dim[i - 4] = cell(i);
            size[i - 4] = TryConvertToInt(dim[i - 4]);
            if (!size[i - 4]) {
                sizes[rejected++] = {line, static_cast<int>(i), std::string(dim[i - 4]),
                                     static_cast<std::size_t>(cells[i + 1] - 1 - data), rows};
            }
        }
        for (std::size_t i = 0; i < rejected; ++i) {
            if (visitor != nullptr) visitor->Size(sizes[i]);
            if (store != nullptr) store->sizeFailures_.push_back(std::move(sizes[i]));
        }
        if (commas == 8) {
            const TypeName typeName = TypeNameOf(type);
            const bool bound1 = HeaderHasBound(dim[0]);
            const bool bound2 = HeaderHasBound(dim[1]);
            if (store != nullptr) {
                store->rows_.push_back({static_cast<std::uint32_t>(lineStart - data), static_cast<std::uint32_t>(line)});
                store->readings_.push_back(Pack(typeName, bound1, bound2, hasCr));
            }
            if (visitor != nullptr) {
                row.No = cell(0);
                row.Section = cell(1);
                row.Key = cell(2);
                row.Type = type;
                row.Dim1 = dim[0];
                row.Dim2 = dim[1];
                row.Default = cell(6);
                row.Explain = cell(7);
                row.line = line;
                row.rowEnd = static_cast<std::size_t>(cells[8] - data);
                row.type = typeName;
                row.bound1 = bound1;
                row.bound2 = bound2;
                visitor->Row(FoundRow{row, rows, size[0], size[1], high, (classes & kNul) != 0,
                                      ((classes | rest) & kQuote) != 0, restVisible});
            }
            ++rows;
        }
        if (lf == nullptr) {
            end.line = line;
            end.commasInLine = commas;
            end.lineHadBytes = HasByteOtherThanCr(lineStart, stop);
            break;
        }
        if (commas < 8 && HasByteOtherThanCr(lineStart, stop)) {
            const ShortLine shortLine{line, commas};
            if (visitor != nullptr) visitor->Short(shortLine);
            if (store != nullptr) store->shortLines_.push_back(shortLine);
        }
        pos = lf + 1;
        ++line;
    }
    if (pos == dataEnd) end.line = line;
    end.cause = endCause;
    end.offset = static_cast<std::size_t>(dataEnd - data);
    finish(dataStart);
}

void Definition::Visit(DefinitionVisitor& visitor) const { Pass(*this, nullptr, &visitor); }

std::size_t Definition::ReadBytesBetween(std::size_t from, std::size_t to) const {
    if (to <= from) return 0;
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(from);
    const auto end = bytes_.begin() + static_cast<std::ptrdiff_t>(to);
    return (to - from) - static_cast<std::size_t>(std::count(begin, end, '\r'));
}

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
        if (hasCr) {
            *cells[i] = CellText(cell, comma, i != 0, scratch_[i]);
        } else {
            const std::string_view text(cell, static_cast<std::size_t>(comma - cell));
            *cells[i] = i != 0 ? TrimCell(text) : text;
        }
        cell = comma + 1;
    }
    row_.line = record.line;
    row_.rowEnd = static_cast<std::size_t>(cell - data);
    row_.type = static_cast<TypeName>(reading & 0x0Fu);
    row_.bound1 = (reading & Definition::kBound1) != 0;
    row_.bound2 = (reading & Definition::kBound2) != 0;
    return row_;
}

}  // namespace colvane
