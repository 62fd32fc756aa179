#include "schema/DefinitionCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "definition/Definition.h"
#include "definition/DefinitionRow.h"
#include "definition/EntryReading.h"
#include "definition/IntegerConversion.h"
#include "definition/TextEncoding.h"
#include "definition/Utf8Definition.h"
#include "inifile/IniSizeBounds.h"
#include "inisyntax/IniNames.h"
#include "inisyntax/NameIndex.h"
#include "platform/Cp949.h"
#include "definition/ByLine.h"
#include "schema/ClassFindings.h"
#include "schema/EncodingFindings.h"

namespace colvane {

namespace {

constexpr std::array<std::string_view, 97> kKeywords = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
    "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
    "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
    "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
    "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
    "__fastcall", "__closure", "__property", "__published"};

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    out.append(text);
    out.push_back('"');
    return out;
}

bool IsScalarText(std::string_view dim) { return !HeaderHasBound(dim); }

// What a C++ compiler makes of a size written as an array bound, "[TEXT]": an integer literal
// (decimal, octal after a leading 0, hexadecimal after 0x, binary after 0b; digit separators
// and suffixes allowed) after any unary plus. Nothing when it does not compile as one.
std::optional<std::uint64_t> CompilerSize(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == '+') ++at;
    unsigned base = 10;
    if (text.size() - at >= 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    } else if (text.size() - at >= 2 && text[at] == '0' && (text[at + 1] == 'b' || text[at + 1] == 'B')) {
        base = 2;
        at += 2;
    } else if (text.size() - at >= 1 && text[at] == '0') {
        base = 8;
    }
    std::uint64_t value = 0;
    std::size_t digits = 0;
    bool separatorLast = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        unsigned digit = 16;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        if (c == '\'' && digits != 0 && !separatorLast) {
            separatorLast = true;
            continue;
        }
        if (digit >= base) break;
        separatorLast = false;
        if (value > (std::uint64_t{1} << 58)) return std::nullopt;  // too large for any array
        value = value * base + digit;
        ++digits;
    }
    if (digits == 0 || separatorLast) return std::nullopt;
    // The suffixes: u, l or ll, z, in either order and case (not lL).
    std::string_view suffix = text.substr(at);
    const auto take = [&](std::string_view part) {
        if (suffix.substr(0, part.size()) != part) return false;
        suffix.remove_prefix(part.size());
        return true;
    };
    const auto size = [&] { return take("ll") || take("LL") || take("l") || take("L") || take("z") || take("Z"); };
    const auto sign = [&] { return take("u") || take("U"); };
    if (sign()) size();
    else if (size()) sign();
    if (!suffix.empty()) return std::nullopt;
    return value;
}

// A row this large is almost surely a typing error, and the INI writer holds the whole file.
constexpr std::uint64_t kMostEntriesPerRow = 1'000'000;

// How many entries the INI file writer writes for a row with these sizes: three per element.
// Unsigned 64 bits hold even 3 x (2^31 - 1)^2.
std::uint64_t IniEntriesOfRow(std::int32_t dim1, std::int32_t dim2) {
    switch (WriterShape(dim1, dim2)) {
        case Shape::Scalar: return 3;
        case Shape::OneDimensional: return 3 * static_cast<std::uint64_t>(dim1);
        case Shape::TwoDimensional: return 3 * static_cast<std::uint64_t>(dim1) * static_cast<std::uint64_t>(dim2);
    }
    return 3;
}

// "Key", "Key and Default", "Section, Key and Default": the columns a finding is about.
std::string ColumnList(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i != 0) out += i + 1 == names.size() ? " and " : ", ";
        out.append(names[i]);
    }
    return out;
}

// The columns the generators write out, with their names; No reaches no output.
struct NamedColumn {
    std::string_view name;
    std::string_view DefinitionRow::*text;
};
constexpr NamedColumn kWrittenColumns[] = {
    {"Section", &DefinitionRow::Section}, {"Key", &DefinitionRow::Key},       {"Type", &DefinitionRow::Type},
    {"Dim1", &DefinitionRow::Dim1},       {"Dim2", &DefinitionRow::Dim2},     {"Default", &DefinitionRow::Default},
    {"Explain", &DefinitionRow::Explain},
};

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The folded "Section,Key" (a comma never stands in a cell, so it cannot join two names alike).
std::uint32_t RowNameHash(const DefinitionRow& row) {
    return SpreadNameHash(FoldedNameHash(row.Key, NameHashStep(FoldedNameHash(row.Section), ',')));
}

}  // namespace

// The findings are made here; their order is kept by Emit and the file-wide queue.
class DefinitionCheck::Checker {
public:
    Checker(CheckScope scope, std::function<void(Finding&&)> take) : scope_(std::move(scope)), take_(std::move(take)) {}

    void Begin(const Definition& definition, std::size_t mostRows) {
        definition_ = &definition;
        earlier_.emplace(definition);
        // Every row goes into the repeat index as it is read: sized once, from the lines.
        seen_.Reserve(mostRows);
        if (scope_.classBaseName && !IsCppIdentifier(*scope_.classBaseName)) {
            AddFileWide({0, Finding::Severity::Warning,
                         "class base name " + Quoted(*scope_.classBaseName) +
                             " is not a C++ identifier; the generated code names the class and its instance with it"});
        }
        if (scope_.textEncoding && StartsWithUtf8Bom(definition.bytes())) AddFileWide(Utf8BomFinding());
    }

    // Whether the file is UTF-8 is judged at its first byte above 0x7F: everything before is ASCII.
    void HighBytes(std::size_t line, std::size_t start) {
        Resolve();
        if (!judged_) Judge(start, line);
    }

    void Size(const SizeFailure& size) {
        Resolve();
        Add(size.line, std::string(size.cell == 4 ? "Dim1 " : "Dim2 ") + Quoted(size.text) +
                           " is rejected by the INI file writer, which stops here: " + ConversionMessage(size.text));
    }

    // Rows wait in a small batch, so that their look-ups in the repeat index come one after
    // another and their cache misses overlap; any other event resolves the batch first, so the
    // findings keep their order.
    void Row(const FoundRow& found) {
        if (rows_++ == 0) Release();
        Queued& queued = batch_[batched_++];
        queued.row = found.row;
        queued.index = found.index;
        queued.dim1 = found.dim1;
        queued.dim2 = found.dim2;
        queued.highBytes = found.highBytes;
        queued.nulBytes = found.nulBytes;
        queued.quotes = found.quotes;
        queued.textAfterRow = found.textAfterRow;
        // A cell without its CR is the pass's scratch text, which the next row reuses.
        const std::string_view bytes = definition_->bytes();
        std::string_view DefinitionRow::*const cells[] = {&DefinitionRow::No,   &DefinitionRow::Section, &DefinitionRow::Key,
                                                          &DefinitionRow::Type, &DefinitionRow::Dim1,    &DefinitionRow::Dim2,
                                                          &DefinitionRow::Default, &DefinitionRow::Explain};
        for (std::size_t i = 0; i < 8; ++i) {
            std::string_view& cell = queued.row.*cells[i];
            if (cell.data() < bytes.data() || cell.data() > bytes.data() + bytes.size()) {
                queued.copies[i].assign(cell);
                cell = queued.copies[i];
            }
        }
        if (batched_ == batch_.size()) Resolve();
    }

    void Short(const ShortLine& line) {
        Resolve();
        AddNoRow(line.line, line.commas);
    }
    void End(const DataEnd& end) {
        Resolve();
        // The rows are all in: the repeat index is not needed for what follows the pass.
        seen_ = NameIndex{};
        const std::string_view input = definition_->bytes();
        // Bytes after the data (from a 0x1A on) count for the text encoding too.
        if (!judged_) Judge(end.offset, end.line);
        const std::size_t size = input.size();
        // A 0x1A as the very last byte is the old end-of-file mark and cuts nothing; nor does a
        // 0xFF there, after a line that has given its row.
        const bool lineInProgress = end.lineHadBytes && end.commasInLine < 8;
        const bool markAtEnd = end.cause == DataEnd::Cause::Substitute1A && end.offset + 1 == size;
        // The reader stops at the first 0xFF after the title line.
        const bool ffAtEnd = end.cause == DataEnd::Cause::Byte0xFF && end.offset + 1 == size;
        if (ffAtEnd && !lineInProgress) {
            // nothing was cut
        } else if (end.cause == DataEnd::Cause::Byte0xFF) {
            Add(end.line, "a byte 0xFF ends the data here; nothing from it on is read");
        } else if (end.cause == DataEnd::Cause::Substitute1A && !(markAtEnd && !lineInProgress)) {
            Add(end.line, "a byte 0x1A ends the input here; nothing from it on is read");
        } else if (lineInProgress) {
            AddNoRow(end.line, end.commasInLine);
        }
        if (rows_ == 0 && scope_.noEntries) {
            // A handful of findings at most, one of them about the whole file: sorted together.
            std::vector<Finding> all = std::move(fileWide_);
            for (Finding& finding : held_) all.push_back(std::move(finding));
            all.push_back(NoEntries(input));
            SortByLine(all);
            for (Finding& finding : all) take_(std::move(finding));
            return;
        }
        Release();
        while (next_ < fileWide_.size()) take_(std::move(fileWide_[next_++]));
    }

private:
    struct Queued {
        DefinitionRow row;
        std::size_t index = 0;
        std::optional<std::int32_t> dim1, dim2;
        bool highBytes = false, nulBytes = false, quotes = false, textAfterRow = false;
        std::string copies[8];  // cells that are no view of the file's bytes
        std::uint32_t hash = 0;
        std::size_t repeats = 0;  // the line of the earlier row with the same names, or 0
    };

    void Resolve() {
        for (std::size_t i = 0; i < batched_; ++i) batch_[i].hash = RowNameHash(batch_[i].row);
        for (std::size_t i = 0; i < batched_; ++i) batch_[i].repeats = FindRepeat(batch_[i]);
        for (std::size_t i = 0; i < batched_; ++i) CheckRow(batch_[i]);
        batched_ = 0;
    }

    // Each row's checks, one after another; a new check of a row goes here.
    void CheckRow(const Queued& queued) {
        const DefinitionRow& row = queued.row;
        CheckType(row);
        CheckDims(row, queued.dim1, queued.dim2);
        CheckEntryCount(row, queued.dim1, queued.dim2);
        CheckRepeat(row, queued.repeats);
        CheckIniNames(row);
        if (queued.nulBytes || queued.highBytes) CheckBytes(row, queued.nulBytes);
        const TakeText add = [&](std::string&& text) { Add(row.line, std::move(text)); };
        // Only a line with a quote or text after its row reads otherwise to a spreadsheet.
        if (queued.quotes || queued.textAfterRow) CheckSpreadsheetCells(*definition_, row, add);
        CheckClassReading(row, scope_.choice, add);
    }

    void Judge(std::size_t at, std::size_t line) {
        judged_ = true;
        const std::string_view input = definition_->bytes();
        const std::size_t utf8Line = at == 0 ? FirstUtf8TextLine(input) : FirstUtf8TextLineFrom(input, at, line);
        // A UTF-8 file has a finding of its own; its rows' cells are not judged as CP949.
        cp949Text_ = utf8Line == 0;
        if (scope_.textEncoding && utf8Line != 0) AddFileWide(Utf8TextFinding(utf8Line));
    }

    // A definition without rows generates a class without members and an empty INI file,
    // which is never what was meant.
    static Finding NoEntries(std::string_view bytes) {
        if (bytes.find_first_not_of("\r\n") == std::string_view::npos)
            return {0, Finding::Severity::Warning, "the file is empty: the definition gives no entries"};
        const std::size_t titleEnd = bytes.find('\n');
        if (titleEnd == std::string_view::npos || bytes.find_first_not_of("\r\n", titleEnd) == std::string_view::npos)
            return {0, Finding::Severity::Warning, "the file holds only its title line: the definition gives no entries"};
        return {0, Finding::Severity::Warning, "no line gives a row: the definition gives no entries"};
    }

    // Kept in line order, each one handed over ahead of the first line finding at or after its line.
    void AddFileWide(Finding&& finding) {
        auto at = fileWide_.end();
        while (at != fileWide_.begin() + static_cast<std::ptrdiff_t>(next_) && (at - 1)->line > finding.line) --at;
        fileWide_.insert(at, std::move(finding));
    }

    void Emit(Finding&& finding) {
        // Until a row is seen the definition may give no entries, a finding that comes first.
        if (rows_ == 0 && scope_.noEntries) {
            held_.push_back(std::move(finding));
            return;
        }
        while (next_ < fileWide_.size() && fileWide_[next_].line <= finding.line) take_(std::move(fileWide_[next_++]));
        take_(std::move(finding));
    }

    void Release() {
        std::vector<Finding> held = std::move(held_);
        held_.clear();
        for (Finding& finding : held) Emit(std::move(finding));
    }

    void Add(std::size_t line, std::string text, Finding::Severity severity = Finding::Severity::Warning) {
        Emit({line, severity, std::move(text)});
    }

    void AddNoRow(std::size_t line, std::size_t commas) {
        Add(line, "line has " + std::to_string(commas) + (commas == 1 ? " comma" : " commas") +
                      " and gives no row; a row needs eight, the last one after Explain");
    }

    void CheckType(const DefinitionRow& row) {
        // Judged by the classic templates, which every definition must also suit.
        const bool header = HeaderTypeOf(row.type, TemplateSet::Classic) != HeaderType::None;
        const bool methods = MethodTypeGroup(row.type, TemplateSet::Classic) != TypeGroup::None;
        if (header && methods) return;
        std::string text = "Type " + Quoted(row.Type);
        if (header) {
            text += " is known to the header only: ReadIni and SaveIni treat the entry as of no type";
        } else if (methods) {
            text += " is known to ReadIni and SaveIni only: the header declares " + Quoted(row.Key) + " without a type";
        } else {
            text += " is known neither to the header nor to ReadIni and SaveIni";
        }
        Add(row.line, std::move(text));
        if (!header && !methods && MethodTypeGroup(row.type, scope_.choice.templates) == TypeGroup::None)
            Add(row.line, UnknownTypeText(row.Type, scope_.choice.templates));
    }

    void CheckDims(const DefinitionRow& row, std::optional<std::int32_t> dim1, std::optional<std::int32_t> dim2) {
        const std::string_view d1 = row.Dim1;
        const std::string_view d2 = row.Dim2;
        // The header reads each size alone, ReadIni/SaveIni read Dim2 only for an array Dim1.
        if (IsScalarText(d1) && !IsScalarText(d2)) {
            Add(row.line, "Dim1 " + Quoted(d1) + " with Dim2 " + Quoted(d2) + ": the header declares " +
                              Quoted("[" + std::string(d2) + "]") + " but ReadIni and SaveIni treat the entry as scalar");
        } else if (d1.empty()) {
            Add(row.line, "empty Dim1: the header declares \"[]\" and ReadIni and SaveIni loop to an empty bound");
        } else if (d2.empty()) {
            Add(row.line, "empty Dim2: the header declares \"[]\" and ReadIni and SaveIni loop to an empty bound");
        }
        // The C++ code reads the sizes as text, the INI file writer by value.
        if (dim1 && !IsScalarText(d1) && *dim1 < 2) {
            Add(row.line, "Dim1 " + Quoted(d1) + " is an array bound in the C++ code but the size " +
                              std::to_string(*dim1) + " (a scalar entry) in the INI file");
        } else if (dim1 && dim2 && *dim1 >= 2 && !IsScalarText(d1) && !IsScalarText(d2) && *dim2 < 2) {
            Add(row.line, "Dim2 " + Quoted(d2) + " is an array bound in the C++ code but the size " +
                              std::to_string(*dim2) + " (a one-dimensional entry) in the INI file");
        }
        // The INI file writer converts the sizes as the platform does ("010" is ten, "$10"
        // sixteen); the compiler reads the same text as a C++ literal.
        CompareWithCompiler(row, "Dim1", d1, dim1, dim1 && *dim1 >= 2);
        CompareWithCompiler(row, "Dim2", d2, dim2, dim1 && dim2 && *dim1 >= 2 && *dim2 >= 2);
    }

    void CompareWithCompiler(const DefinitionRow& row, std::string_view column, std::string_view text,
                             std::optional<std::int32_t> iniSize, bool iniUsesIt) {
        if (IsScalarText(text) || !iniSize || *iniSize < 2) return;
        const std::string bound = Quoted("[" + std::string(text) + "]");
        const std::optional<std::uint64_t> compiled = CompilerSize(text);
        if (!compiled) {
            Add(row.line,
                std::string(column) + " " + Quoted(text) + " is the size " + std::to_string(*iniSize) +
                    " to the INI file writer, but the header's " + bound + " does not compile",
                Finding::Severity::Error);
        } else if (iniUsesIt && *compiled != static_cast<std::uint64_t>(*iniSize)) {
            const bool octal = text.find_first_not_of('+') != std::string_view::npos &&
                               text[text.find_first_not_of('+')] == '0';
            Add(row.line, std::string(column) + " " + Quoted(text) + " is the size " + std::to_string(*iniSize) +
                              " to the INI file writer, but the C++ compiler reads " + bound + " as " +
                              (octal ? "the octal " : "") + std::to_string(*compiled) + ", so the class holds " +
                              std::to_string(*compiled) + " elements");
        }
    }

    void CheckEntryCount(const DefinitionRow& row, std::optional<std::int32_t> dim1, std::optional<std::int32_t> dim2) {
        if (!dim1 || !dim2) return;
        // What the INI pass refuses, before it writes anything.
        const ElementShape shape(*dim1, *dim2);
        if (Result<void> bounded = RowWithinBounds(row, shape); !bounded) {
            Add(row.line, bounded.failure().cause + ", so --ini refuses the definition", Finding::Severity::Error);
            return;
        }
        const IniSize size = IniSizeOfRow(row, shape);
        total_.entries += size.entries;
        total_.bytes += size.bytes;
        if (!totalReported_) {
            if (Result<void> bounded = FileWithinBounds(total_); !bounded) {
                Add(row.line, "with this row " + bounded.failure().cause + ", so --ini refuses the definition",
                    Finding::Severity::Error);
                totalReported_ = true;
            }
        }
        const std::uint64_t entries = IniEntriesOfRow(*dim1, *dim2);
        if (entries <= kMostEntriesPerRow) return;
        Add(row.line, "Dim1 " + Quoted(row.Dim1) + " and Dim2 " + Quoted(row.Dim2) + " make the INI file writer write " +
                          std::to_string(entries) + " entries for this row, more than " +
                          std::to_string(kMostEntriesPerRow));
    }

    // Hashed as the folded "Section,Key" (a comma never stands in a cell, so it cannot join two
    // names alike); on a matching hash the earlier row's names are read again from the file's
    // bytes, so no name is copied. The line of the first row with these names, or 0 for none.
    std::size_t FindRepeat(const Queued& queued) {
        const DefinitionRow& row = queued.row;
        const std::uint32_t match = seen_.Find(queued.hash, [&](std::uint32_t id) {
            const DefinitionRow& earlier = earlier_->Read(id);
            return IniNamesEqual(earlier.Section, row.Section) && IniNamesEqual(earlier.Key, row.Key);
        });
        if (match != NameIndex::kNone) return earlier_->Read(match).line;
        seen_.Insert(queued.hash, static_cast<std::uint32_t>(queued.index));
        return 0;
    }

    void CheckRepeat(const DefinitionRow& row, std::size_t first) {
        if (first == 0) return;
        Add(row.line, "Section " + Quoted(row.Section) + " and Key " + Quoted(row.Key) + " repeat line " +
                          std::to_string(first) + "; the INI file keeps one entry for both");
    }

    void CheckIniNames(const DefinitionRow& row) {
        // A "]" inside a section name is read back: the name runs to the last "]" of the header.
        if (std::string reason = UnfindableKeyReason(row.Key); !reason.empty()) {
            Add(row.line, reason + "; the INI reader could never find it again, so --ini refuses the row",
                Finding::Severity::Error);
        }
        // The profile functions take the quotes off a value enclosed in them.
        const std::string_view value = row.Default;
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            Add(row.line, "Default " + std::string(value) +
                              " is enclosed in double quotes, which the profile functions strip when they read it");
        }
    }

    // A NUL goes into identifiers and INI names as it stands; bytes that are not CP949 reach
    // every output undecoded. Only the columns that reach an output are looked at, and only in
    // a line the pass found such bytes in. (A UTF-8 file has its own finding, so its rows have none here.)
    void CheckBytes(const DefinitionRow& row, bool nul) {
        std::vector<std::string_view> withNul;
        std::vector<std::string_view> notCp949;
        for (const NamedColumn& column : kWrittenColumns) {
            const std::string_view text = row.*column.text;
            if (nul && text.find('\0') != std::string::npos) withNul.push_back(column.name);
            if (cp949Text_ && !IsAscii(text) && !Cp949ToUtf8(text)) notCp949.push_back(column.name);
        }
        if (!withNul.empty()) {
            Add(row.line, ColumnList(withNul) + (withNul.size() == 1 ? " holds" : " hold") +
                              " a NUL byte, which the generators copy into the class and the INI file as it stands");
        }
        if (!notCp949.empty()) {
            Add(row.line, ColumnList(notCp949) + (notCp949.size() == 1 ? " holds" : " hold") +
                              " bytes that are not CP949 text; the outputs get them as they stand");
        }
    }

    CheckScope scope_;
    std::function<void(Finding&&)> take_;
    const Definition* definition_ = nullptr;
    std::optional<RowReader> earlier_;  // for the rows seen_ holds, beside the pass's own reading
    NameIndex seen_;                    // rows, the first of each folded Section and Key
    std::size_t rows_ = 0;
    bool judged_ = false;     // whether the file is UTF-8 is known
    bool cp949Text_ = true;   // cells are to be CP949: the file is not UTF-8
    std::vector<Finding> fileWide_;  // the class name's and the text encoding's, in line order
    std::size_t next_ = 0;                // the first of fileWide_ not handed over
    std::vector<Finding> held_;      // line findings before the first row, under noEntries
    std::array<Queued, 64> batch_;
    std::size_t batched_ = 0;
    IniSize total_;  // what the rows so far write into the INI file
    bool totalReported_ = false;
};

DefinitionCheck::DefinitionCheck(CheckScope scope, std::function<void(Finding&&)> take)
    : checker_(std::make_unique<Checker>(std::move(scope), std::move(take))) {}
DefinitionCheck::~DefinitionCheck() = default;
void DefinitionCheck::Begin(const Definition& definition, std::size_t mostRows) { checker_->Begin(definition, mostRows); }
void DefinitionCheck::HighBytes(std::size_t line, std::size_t start) { checker_->HighBytes(line, start); }
void DefinitionCheck::Size(const SizeFailure& size) { checker_->Size(size); }
void DefinitionCheck::Row(const FoundRow& found) { checker_->Row(found); }
void DefinitionCheck::Short(const ShortLine& line) { checker_->Short(line); }
void DefinitionCheck::End(const DataEnd& end) { checker_->End(end); }

namespace {

// The letters beyond ASCII that a name may hold: Hangul syllables and jamo, and Hanja, as MSVC
// takes them in a CP949 source on a Korean system and GCC with -finput-charset=CP949. The
// Hangul fillers are left out: they show as nothing.
bool IsKoreanLetter(char32_t c) {
    if (c == 0x115F || c == 0x1160 || c == 0x3164) return false;
    return (c >= 0x1100 && c <= 0x11FF) ||   // Hangul Jamo
           (c >= 0x3131 && c <= 0x318E) ||   // Hangul Compatibility Jamo
           (c >= 0xAC00 && c <= 0xD7A3) ||   // Hangul Syllables
           (c >= 0x4E00 && c <= 0x9FFF) ||   // CJK Unified Ideographs
           (c >= 0xF900 && c <= 0xFAFF);     // CJK Compatibility Ideographs
}

// The code points of UTF-8 text; nothing when a sequence is not well formed.
std::optional<std::u32string> CodePoints(std::string_view utf8) {
    std::u32string points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = [&utf8](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
        const unsigned char lead = byte(i);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > utf8.size()) return std::nullopt;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (byte(i + k) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

}  // namespace

bool IsCppIdentifier(std::string_view name) {
    if (name.empty()) return false;
    const std::optional<std::string> utf8 = Cp949ToUtf8(name);
    if (!utf8) return false;
    const std::optional<std::u32string> points = CodePoints(*utf8);
    if (!points) return false;
    const auto letter = [](char32_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || IsKoreanLetter(c);
    };
    if (!letter(points->front())) return false;
    for (const char32_t c : *points) {
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    }
    return std::find(kKeywords.begin(), kKeywords.end(), name) == kKeywords.end();
}

std::vector<Finding> CheckDefinition(const Definition& definition, std::optional<std::string_view> classBaseName,
                                     bool textEncoding, const ClassChoice* choice) {
    std::vector<Finding> findings;
    CheckScope scope;
    if (classBaseName) scope.classBaseName.emplace(*classBaseName);
    scope.textEncoding = textEncoding;
    if (choice != nullptr) scope.choice = *choice;
    DefinitionCheck check(std::move(scope), [&findings](Finding&& finding) { findings.push_back(std::move(finding)); });
    definition.Visit(check);
    return findings;
}

}  // namespace colvane
