#include "definition/DefinitionCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <functional>
#include <utility>

#include "definition/DefinitionRow.h"
#include "definition/EntryReading.h"
#include "definition/IntegerConversion.h"
#include "definition/IniNames.h"
#include "platform/LargeBlock.h"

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

// Where each line starts in `bytes` (line 1 at 0): the repeat index re-reads an earlier row's
// names from there instead of keeping copies. memchr runs many bytes a step.
std::vector<std::size_t> LineStarts(std::string_view bytes) {
    std::vector<std::size_t> starts{0};
    starts.reserve(bytes.size() / 32 + 1);
    for (const char* at = bytes.data(), *end = at + bytes.size(); at != end;) {
        const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (lf == nullptr) break;
        at = static_cast<const char*>(lf) + 1;
        starts.push_back(static_cast<std::size_t>(at - bytes.data()));
    }
    return starts;
}

bool IsScalarText(std::string_view dim) { return !HeaderHasBound(dim); }

// A 64-bit hash of FoldIniName(name), computed eight bytes a step without writing the folded
// name out: ASCII words are lowered in place; a name with a byte above 0x7F (where a CP949
// trail byte must stay as it is) is folded into `scratch_` first and hashed the same way.
class FoldedNameHash {
public:
    std::uint64_t Hash(std::string_view name, std::uint64_t seed) {
        std::uint64_t seen = 0;
        const std::uint64_t hash = HashWords(name, seed, true, seen);
        if ((seen & kHighBits) == 0) return hash;
        scratch_.clear();
        AppendFoldedIniName(scratch_, name);
        return HashWords(scratch_, seed, false, seen);
    }

private:
    static constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    static constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

    template <class Word>
    static std::uint64_t Load(const char* at) {
        Word word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }

    // The last 1..7 bytes as one word without reading past them; a byte may be taken twice,
    // which is harmless since the length is hashed too.
    static std::uint64_t LoadTail(const char* at, std::size_t n) {
        if (n >= 4) return Load<std::uint32_t>(at) | Load<std::uint32_t>(at + n - 4) << 32;
        const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(at[i])); };
        return byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
    }

    // 'A'..'Z' to 'a'..'z' in a word of bytes below 0x80, so no addition carries into the next byte.
    static std::uint64_t LowerAscii(std::uint64_t word) {
        const std::uint64_t atLeastA = word + (0x80 - 'A') * kOnes;
        const std::uint64_t aboveZ = word + (0x80 - 'Z' - 1) * kOnes;
        return word | (((atLeastA & ~aboveZ) & kHighBits) >> 2);
    }

    static std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        return hash ^ (hash >> 29);
    }

    // `seen` collects every byte's high bit: lowering is only right for a pure ASCII name.
    static std::uint64_t HashWords(std::string_view name, std::uint64_t seed, bool lower, std::uint64_t& seen) {
        std::uint64_t hash = Mix(seed, name.size());
        const char* at = name.data();
        const char* end = at + name.size();
        for (; end - at >= 8; at += 8) {
            const std::uint64_t word = Load<std::uint64_t>(at);
            seen |= word;
            hash = Mix(hash, lower ? LowerAscii(word) : word);
        }
        if (at != end) {
            const std::uint64_t word = LoadTail(at, static_cast<std::size_t>(end - at));
            seen |= word;
            hash = Mix(hash, lower ? LowerAscii(word) : word);
        }
        return hash;
    }

    std::string scratch_;
};

// Section and Key of the row on the line that starts at `at`, as the reader gives them (CR
// dropped, trimmed). Only called for an earlier row, whose line holds all eight commas.
std::pair<std::string, std::string> RowNamesAt(std::string_view bytes, std::size_t at) {
    std::string cells[3];
    for (std::size_t cell = 0; cell < 3 && at < bytes.size(); ++at) {
        const char byte = bytes[at];
        if (byte == ',') {
            ++cell;
        } else if (byte != '\r' && cell > 0) {
            cells[cell].push_back(byte);
        }
    }
    return {std::string(TrimCell(cells[1])), std::string(TrimCell(cells[2]))};
}

struct NameSlot {
    std::uint64_t hash = 0;
    std::size_t line = 0;  // 0: empty
};

// Zeroed slots, in huge pages where the system offers them: the probes land all over a
// table of tens of MiB, and with small pages nearly every one also misses the TLB.
class NameSlotArray {
public:
    NameSlotArray() = default;
    explicit NameSlotArray(std::size_t size) : size_(size) {
        slots_.reset(static_cast<NameSlot*>(AllocateLargeBlock(size * sizeof(NameSlot))));
    }
    std::size_t size() const { return size_; }
    NameSlot& operator[](std::size_t i) { return slots_[i]; }
    const NameSlot& operator[](std::size_t i) const { return slots_[i]; }

private:
    struct Free {
        void operator()(NameSlot* slots) const { FreeLargeBlock(slots); }
    };
    std::unique_ptr<NameSlot[], Free> slots_;
    std::size_t size_ = 0;
};

// The folded Section/Key pairs seen so far with the line of each, in 16-byte slots of an
// open-addressed table: a slot holds the pair's hash and its line, and on a hash match the
// earlier names are re-read from the file bytes for the exact comparison.
class SeenNames {
public:
    // Sized once from the line count: a line gives at most one row, so the table stays at most
    // half full and never grows.
    SeenNames(std::string_view bytes, std::vector<std::size_t> lineStarts)
        : bytes_(bytes), lineStarts_(std::move(lineStarts)) {
        std::size_t size = 1024;
        while (size < lineStarts_.size() * 2) size *= 2;
        slots_ = NameSlotArray(size);
    }

    // The pair's hash in two steps, so that the reader's cells can be hashed as they come.
    std::uint64_t SectionHash(std::string_view section) { return hasher_.Hash(section, 0x243F6A8885A308D3ull); }
    std::uint64_t PairHash(std::uint64_t sectionHash, std::string_view key) { return hasher_.Hash(key, sectionHash); }

    // Starts loading the slot a hash begins at, so the probe a few cells later finds it cached.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }

    // The line the pair was first seen on, or 0 after recording it for `line`.
    std::size_t FirstLine(std::uint64_t hash, std::string_view section, std::string_view key, std::size_t line) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.line == 0) {
                slot = {hash, line};
                return 0;
            }
            if (slot.hash == hash && SameNames(slot.line, section, key)) return slot.line;
        }
    }

private:
    using Slot = NameSlot;

    bool SameNames(std::size_t line, std::string_view section, std::string_view key) const {
        const auto [firstSection, firstKey] = RowNamesAt(bytes_, lineStarts_[line - 1]);
        return IniNamesEqual(firstSection, section) && IniNamesEqual(firstKey, key);
    }

    std::string_view bytes_;
    std::vector<std::size_t> lineStarts_;
    NameSlotArray slots_;
    FoldedNameHash hasher_;
};

class Checker {
public:
    Checker(std::vector<CheckFinding>& findings, std::string_view bytes)
        : findings_(findings), seen_(bytes, LineStarts(bytes)) {}

    void OnCell(int cell, std::string_view text) {
        if (cell == 1 || cell == 2) {
            HashName(cell, text);
            return;
        }
        if (cell != 4 && cell != 5) return;
        std::optional<std::int32_t>& value = cell == 4 ? dim1_ : dim2_;
        value = TryConvertToInt(text);
        if (!value) {
            Add(line_, std::string(cell == 4 ? "Dim1 " : "Dim2 ") + Quoted(text) +
                           " is rejected by the INI file writer, which stops here: " + ConversionMessage(text));
        }
    }

    void OnLineEnd(std::size_t line, std::size_t commas, bool empty) {
        if (commas < 8 && !empty) AddNoRow(line, commas);
        line_ = line + 1;
    }

    void OnRow(const DefinitionRow& row) {
        CheckType(row);
        CheckDims(row);
        CheckRepeat(row);
        CheckIniNames(row);
    }

    void AddNoRow(std::size_t line, std::size_t commas) {
        Add(line, "line has " + std::to_string(commas) + (commas == 1 ? " comma" : " commas") +
                      " and gives no row; a row needs eight, the last one after Explain");
    }

    void Add(std::size_t line, std::string text) { findings_.push_back({line, std::move(text)}); }

private:
    // The pair is hashed as its cells arrive and its slot prefetched at the Key, so the probe
    // at the end of the row rarely waits for memory.
    void HashName(int cell, std::string_view text) {
        if (cell == 1) {
            sectionHash_ = seen_.SectionHash(text);
            return;
        }
        pairHash_ = seen_.PairHash(sectionHash_, text);
        hashLine_ = line_;
        seen_.Prefetch(pairHash_);
    }

    void CheckType(const DefinitionRow& row) {
        const bool header = HeaderTypeOf(row.Type) != HeaderType::None;
        const bool methods = MethodTypeGroup(row.Type) != TypeGroup::None;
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

    void CheckRepeat(const DefinitionRow& row) {
        if (hashLine_ != row.line) {
            pairHash_ = seen_.PairHash(seen_.SectionHash(row.Section), row.Key);
            hashLine_ = row.line;
        }
        if (const std::size_t first = seen_.FirstLine(pairHash_, row.Section, row.Key, row.line); first != 0) {
            Add(row.line, "Section " + Quoted(row.Section) + " and Key " + Quoted(row.Key) + " repeat line " +
                              std::to_string(first) + "; the INI file keeps one entry for both");
        }
    }

    void CheckIniNames(const DefinitionRow& row) {
        if (row.Section.find(']') != std::string::npos) {
            Add(row.line, "Section " + Quoted(row.Section) + " holds \"]\", which ends a section name in the INI file");
        }
        if (!row.Key.empty() && (row.Key.front() == '[' || row.Key.front() == ';')) {
            Add(row.line, "Key " + Quoted(row.Key) + " starts with " + Quoted(row.Key.substr(0, 1)) +
                              ", which makes its INI line a " +
                              (row.Key.front() == '[' ? "section header" : "comment"));
        } else if (row.Key.find('=') != std::string::npos) {
            Add(row.line, "Key " + Quoted(row.Key) + " holds \"=\", which ends a key in the INI file");
        }
        // The profile functions take the quotes off a value enclosed in them.
        const std::string_view value = row.Default;
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            Add(row.line, "Default " + std::string(value) +
                              " is enclosed in double quotes, which the profile functions strip when they read it");
        }
    }

    std::vector<CheckFinding>& findings_;
    SeenNames seen_;
    std::uint64_t sectionHash_ = 0;
    std::uint64_t pairHash_ = 0;
    std::size_t hashLine_ = 0;  // the line pairHash_ belongs to
    std::optional<std::int32_t> dim1_{0};
    std::optional<std::int32_t> dim2_{0};
    std::size_t line_ = 2;
};

}  // namespace

bool IsCppIdentifier(std::string_view name) {
    if (name.empty()) return false;
    const auto letter = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(static_cast<unsigned char>(name.front()))) return false;
    for (const char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!letter(u) && !(u >= '0' && u <= '9')) return false;
    }
    return std::find(kKeywords.begin(), kKeywords.end(), name) == kKeywords.end();
}

std::vector<CheckFinding> CheckDefinition(std::string bytes, std::optional<std::string_view> classBaseName) {
    std::vector<CheckFinding> findings;
    if (classBaseName && !IsCppIdentifier(*classBaseName)) {
        findings.push_back({0, "class base name " + Quoted(*classBaseName) +
                                   " is not a C++ identifier; the generated code names the class and its instance with it"});
    }
    DefinitionStream stream(std::move(bytes));
    const std::string_view input = stream.memory();
    const std::size_t firstSubstitute = input.find('\x1A');
    const std::size_t size = input.size();

    Checker checker(findings, input);
    ReaderHooks hooks;
    hooks.cell = [&](int cell, std::string_view text) { checker.OnCell(cell, text); };
    hooks.lineEnd = [&](std::size_t line, std::size_t commas, bool empty) { checker.OnLineEnd(line, commas, empty); };
    const DataEnd end = ReadDefinitionRows(stream, [&](const DefinitionRow& row) { checker.OnRow(row); }, hooks);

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
    return findings;
}

std::optional<std::size_t> FirstConversionErrorLine(DefinitionStream& definition) {
    std::optional<std::size_t> found;
    std::size_t line = 2;
    ReaderHooks hooks;
    hooks.cell = [&](int cell, std::string_view text) {
        if ((cell == 4 || cell == 5) && !found && !TryConvertToInt(text)) found = line;
    };
    hooks.lineEnd = [&](std::size_t ended, std::size_t, bool) { line = ended + 1; };
    ReadDefinitionRows(definition, nullptr, hooks);
    return found;
}

}  // namespace colvane
