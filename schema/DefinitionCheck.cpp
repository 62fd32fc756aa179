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
#include "inisyntax/IniNames.h"
#include "inisyntax/NameIndex.h"
#include "platform/Cp949.h"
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

// The rows whose name hash shares a bucket with another row's: only these can repeat one
// another, so only they need a place in the index of names. With eight buckets a row, about
// one row in nine shares one, and two bits a bucket (2 MiB for a million rows) replace most of
// an index of every row (12 MiB).
class RepeatCandidates {
public:
    explicit RepeatCandidates(const Definition& definition) {
        std::size_t buckets = 64;
        while (buckets < definition.rowCount() * 8) buckets *= 2;
        shift_ = 64;
        for (std::size_t b = buckets; b > 1; b /= 2) --shift_;
        once_.assign(buckets / 64, 0);
        twice_.assign(buckets / 64, 0);
        ForEachRow(definition, [&](const DefinitionRow& row) {
            const std::uint64_t bucket = Bucket(RowNameHash(row));
            const std::uint64_t bit = std::uint64_t{1} << (bucket % 64);
            std::uint64_t& once = once_[bucket / 64];
            std::uint64_t& twice = twice_[bucket / 64];
            if ((twice & bit) != 0) {
                ++count_;
            } else if ((once & bit) != 0) {
                twice |= bit;
                count_ += 2;
            } else {
                once |= bit;
            }
        });
        std::vector<std::uint64_t>().swap(once_);
    }
    bool Holds(std::uint32_t hash) const {
        const std::uint64_t bucket = Bucket(hash);
        return (twice_[bucket / 64] >> (bucket % 64) & 1) != 0;
    }
    std::size_t count() const { return count_; }

private:
    // The top bits, as NameIndex takes them.
    std::uint64_t Bucket(std::uint32_t hash) const { return (std::uint64_t{hash} << 32) >> shift_; }

    std::vector<std::uint64_t> once_;
    std::vector<std::uint64_t> twice_;
    unsigned shift_ = 0;
    std::size_t count_ = 0;
};

class Checker {
public:
    // `lines` sizes the repeat index once: a line gives at most one row. `cp949Text`: whether
    // cells are to be CP949, false for a UTF-8 file, which has a finding of its own.
    Checker(const std::function<void(Finding&&)>& take, const Definition& definition, bool cp949Text,
            const ClassChoice& choice)
        : take_(take),
          definition_(definition),
          cp949Text_(cp949Text),
          choice_(choice),
          candidates_(definition),
          earlier_(definition) {
        seen_.Reserve(candidates_.count());
    }

    // The findings of the lines before `line` that are not rows, in the reader's order: a
    // rejected size at its comma, then a short line at its end.
    void AddLinesBefore(std::size_t line) {
        const std::vector<SizeFailure>& sizes = definition_.sizeFailures();
        const std::vector<ShortLine>& shorts = definition_.shortLines();
        for (;;) {
            const bool size = nextSize_ < sizes.size() && sizes[nextSize_].line < line;
            const bool shortLine = nextShort_ < shorts.size() && shorts[nextShort_].line < line;
            if (size && (!shortLine || sizes[nextSize_].line <= shorts[nextShort_].line)) {
                AddSize(sizes[nextSize_++]);
            } else if (shortLine) {
                AddNoRow(shorts[nextShort_].line, shorts[nextShort_].commas);
                ++nextShort_;
            } else {
                return;
            }
        }
    }

    void OnRow(const DefinitionRow& row) {
        AddLinesBefore(row.line + 1);
        dim1_ = TryConvertToInt(row.Dim1);
        dim2_ = TryConvertToInt(row.Dim2);
        CheckType(row);
        CheckDims(row);
        CheckEntryCount(row);
        CheckRepeat(row);
        CheckIniNames(row);
        CheckBytes(row);
        const TakeText add = [&](std::string&& text) { Add(row.line, std::move(text)); };
        CheckSpreadsheetCells(definition_, row, add);
        CheckClassReading(row, choice_, add);
    }

    void AddNoRow(std::size_t line, std::size_t commas) {
        Add(line, "line has " + std::to_string(commas) + (commas == 1 ? " comma" : " commas") +
                      " and gives no row; a row needs eight, the last one after Explain");
    }

    void Add(std::size_t line, std::string text) { take_({line, Finding::Severity::Warning, std::move(text)}); }

private:
    void AddSize(const SizeFailure& size) {
        Add(size.line, std::string(size.cell == 4 ? "Dim1 " : "Dim2 ") + Quoted(size.text) +
                           " is rejected by the INI file writer, which stops here: " + ConversionMessage(size.text));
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
        if (!header && !methods && MethodTypeGroup(row.type, choice_.templates) == TypeGroup::None)
            Add(row.line, UnknownTypeText(row.Type, choice_.templates));
    }

    void CheckDims(const DefinitionRow& row) {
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
        if (dim1_ && !IsScalarText(d1) && *dim1_ < 2) {
            Add(row.line, "Dim1 " + Quoted(d1) + " is an array bound in the C++ code but the size " +
                              std::to_string(*dim1_) + " (a scalar entry) in the INI file");
        } else if (dim1_ && dim2_ && *dim1_ >= 2 && !IsScalarText(d1) && !IsScalarText(d2) && *dim2_ < 2) {
            Add(row.line, "Dim2 " + Quoted(d2) + " is an array bound in the C++ code but the size " +
                              std::to_string(*dim2_) + " (a one-dimensional entry) in the INI file");
        }
    }

    void CheckEntryCount(const DefinitionRow& row) {
        if (!dim1_ || !dim2_) return;
        const std::uint64_t entries = IniEntriesOfRow(*dim1_, *dim2_);
        if (entries <= kMostEntriesPerRow) return;
        Add(row.line, "Dim1 " + Quoted(row.Dim1) + " and Dim2 " + Quoted(row.Dim2) + " make the INI file writer write " +
                          std::to_string(entries) + " entries for this row, more than " +
                          std::to_string(kMostEntriesPerRow));
    }

    // Hashed as the folded "Section,Key" (a comma never stands in a cell, so it cannot join two
    // names alike); on a matching hash the earlier row's names are read again from the file's
    // bytes, so no name is copied. Rows come in order, so the count of rows seen is this one's.
    void CheckRepeat(const DefinitionRow& row) {
        const std::uint32_t index = rowsSeen_++;
        const std::uint32_t hash = RowNameHash(row);
        if (!candidates_.Holds(hash)) return;
        const std::uint32_t match = seen_.Find(hash, [&](std::uint32_t id) {
            const DefinitionRow& earlier = earlier_.Read(id);
            return IniNamesEqual(earlier.Section, row.Section) && IniNamesEqual(earlier.Key, row.Key);
        });
        if (match == NameIndex::kNone) {
            seen_.Insert(hash, index);
        } else {
            const std::size_t first = earlier_.Read(match).line;
            Add(row.line, "Section " + Quoted(row.Section) + " and Key " + Quoted(row.Key) + " repeat line " +
                              std::to_string(first) + "; the INI file keeps one entry for both");
        }
    }

    void CheckIniNames(const DefinitionRow& row) {
        // A "]" inside a section name is read back: the name runs to the last "]" of the header.
        if (std::string reason = UnfindableKeyReason(row.Key); !reason.empty()) {
            take_({row.line, Finding::Severity::Error,
                   reason + "; the INI reader could never find it again, so --ini refuses the row"});
        }
        // The profile functions take the quotes off a value enclosed in them.
        const std::string_view value = row.Default;
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            Add(row.line, "Default " + std::string(value) +
                              " is enclosed in double quotes, which the profile functions strip when they read it");
        }
    }

    // A NUL goes into identifiers and INI names as it stands; bytes that are not CP949 reach
    // every output undecoded. Only the columns that reach an output are looked at.
    // (CheckTextEncoding reports a UTF-8 file as a whole, so its rows are not reported here.)
    void CheckBytes(const DefinitionRow& row) {
        std::vector<std::string_view> withNul;
        std::vector<std::string_view> notCp949;
        for (const NamedColumn& column : kWrittenColumns) {
            const std::string_view text = row.*column.text;
            if (text.find('\0') != std::string::npos) withNul.push_back(column.name);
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

    const std::function<void(Finding&&)>& take_;
    const Definition& definition_;
    bool cp949Text_;
    ClassChoice choice_;
    std::size_t nextSize_ = 0;
    std::size_t nextShort_ = 0;
    RepeatCandidates candidates_;
    NameIndex seen_;  // candidate rows, the first of each folded Section and Key
    RowReader earlier_;  // for the rows seen_ holds, beside the reader of the current row
    std::uint32_t rowsSeen_ = 0;
    std::optional<std::int32_t> dim1_{0};
    std::optional<std::int32_t> dim2_{0};
};

}  // namespace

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

void CheckDefinition(const Definition& definition, std::optional<std::string_view> classBaseName, bool textEncoding,
                     const ClassChoice& choice, std::vector<Finding>& findings,
                     const std::function<void(Finding&&)>& take) {
    const std::string_view input = definition.bytes();
    const std::size_t utf8Line = FirstUtf8MultibyteLine(input);
    if (textEncoding) findings = TextEncodingFindings(input, utf8Line);
    if (classBaseName && !IsCppIdentifier(*classBaseName)) {
        findings.push_back({0, Finding::Severity::Warning,
                            "class base name " + Quoted(*classBaseName) +
                                " is not a C++ identifier; the generated code names the class and its instance with it"});
    }
    const std::size_t firstSubstitute = input.find('\x1A');
    const std::size_t size = input.size();

    Checker checker(take, definition, utf8Line == 0, choice);
    ForEachRow(definition, [&](const DefinitionRow& row) { checker.OnRow(row); });
    checker.AddLinesBefore(static_cast<std::size_t>(-1));
    const DataEnd& end = definition.end();

    // A 0x1A as the very last byte is the old end-of-file mark and cuts nothing; nor does a
    // 0xFF there, after a line that has given its row.
    const bool markAtEnd = end.cause == DataEnd::Cause::Substitute1A && firstSubstitute + 1 == size;
    const bool lineInProgress = end.lineHadBytes && end.commasInLine < 8;
    // The reader stops at the first 0xFF after the title line.
    const std::size_t titleEnd = input.find('\n');
    const bool ffAtEnd = end.cause == DataEnd::Cause::Byte0xFF && titleEnd != std::string_view::npos &&
                         input.find('\xFF', titleEnd) + 1 == size;
    if (ffAtEnd && !lineInProgress) {
        // nothing was cut
    } else if (end.cause == DataEnd::Cause::Byte0xFF) {
        checker.Add(end.line, "a byte 0xFF ends the data here; nothing from it on is read");
    } else if (end.cause == DataEnd::Cause::Substitute1A && !(markAtEnd && !lineInProgress)) {
        checker.Add(end.line, "a byte 0x1A ends the input here; nothing from it on is read");
    } else if (lineInProgress) {
        checker.AddNoRow(end.line, end.commasInLine);
    }
}

std::vector<Finding> CheckDefinition(const Definition& definition, std::optional<std::string_view> classBaseName,
                                          bool textEncoding, const ClassChoice* choice) {
    std::vector<Finding> findings;
    CheckDefinition(definition, classBaseName, textEncoding, choice ? *choice : ClassChoice{}, findings,
                    [&findings](Finding&& finding) { findings.push_back(std::move(finding)); });
    return findings;
}

}  // namespace colvane
