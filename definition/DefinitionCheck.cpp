#include "definition/DefinitionCheck.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "definition/DefinitionRow.h"
#include "definition/EntryReading.h"
#include "definition/IntegerConversion.h"
#include "inifile/IniDocument.h"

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

// memchr runs many bytes a step where a plain count goes one at a time.
std::size_t CountLineFeeds(std::string_view bytes) {
    std::size_t count = 0;
    for (const char* at = bytes.data(), *end = at + bytes.size(); at != end; ++count) {
        const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (lf == nullptr) break;
        at = static_cast<const char*>(lf) + 1;
    }
    return count;
}

bool IsScalarText(std::string_view dim) { return !HeaderHasBound(dim); }

// The folded section/key pairs seen so far, with the line of each: one byte arena and an
// open-addressed table, since a node per row made the check several times a read pass.
class SeenNames {
public:
    // Sized once for about `names` names of `bytes` bytes in all, so that neither grows midway.
    void Reserve(std::size_t names, std::size_t bytes) {
        std::size_t size = 1024;
        while (size < names * 2) size *= 2;
        if (size > slots_.size()) {
            slots_.clear();
            slots_.resize(size);
        }
        arena_.reserve(bytes);
    }

    // The line `name` was first seen on, or 0 after recording it for `line`.
    std::size_t FirstLine(std::string_view name, std::size_t line) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        const std::size_t hash = std::hash<std::string_view>{}(name);
        for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (slot.line == 0) {
                slot = {hash, arena_.size(), name.size(), line};
                arena_.append(name);
                ++used_;
                return 0;
            }
            if (slot.hash == hash && std::string_view(arena_).substr(slot.offset, slot.size) == name) return slot.line;
        }
    }

private:
    struct Slot {
        std::size_t hash = 0;
        std::size_t offset = 0;
        std::size_t size = 0;
        std::size_t line = 0;  // 0: empty
    };

    void Grow() {
        std::vector<Slot> old(slots_.empty() ? 1024 : slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.line == 0) continue;
            std::size_t i = slot.hash & (slots_.size() - 1);
            while (slots_[i].line != 0) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::string arena_;
    std::size_t used_ = 0;
};

class Checker {
public:
    Checker(std::vector<CheckFinding>& findings, std::size_t lines, std::size_t bytes) : findings_(findings) {
        seen_.Reserve(lines, bytes);
    }

    void OnCell(int cell, std::string_view text) {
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
        // Folded as the INI storage matches names; LF never stands inside a cell.
        name_.clear();
        AppendFoldedIniName(name_, row.Section);
        name_.push_back('\n');
        AppendFoldedIniName(name_, row.Key);
        if (const std::size_t first = seen_.FirstLine(name_, row.line); first != 0) {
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
    std::string name_;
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
    const std::size_t firstSubstitute = bytes.find('\x1A');
    const std::size_t size = bytes.size();

    // At most one name per line, and the names are shorter than their lines.
    Checker checker(findings, CountLineFeeds(bytes), size / 2);
    DefinitionStream stream(std::move(bytes));
    ReaderHooks hooks;
    hooks.cell = [&](int cell, std::string_view text) { checker.OnCell(cell, text); };
    hooks.lineEnd = [&](std::size_t line, std::size_t commas, bool empty) { checker.OnLineEnd(line, commas, empty); };
    const DataEnd end = ReadDefinitionRows(stream, [&](const DefinitionRow& row) { checker.OnRow(row); }, hooks);

    // A 0x1A as the very last byte is the old end-of-file mark and cuts nothing.
    const bool markAtEnd = end.cause == DataEnd::Cause::Substitute1A && firstSubstitute + 1 == size;
    const bool lineInProgress = end.lineHadBytes && end.commasInLine < 8;
    if (end.cause == DataEnd::Cause::Byte0xFF) {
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
