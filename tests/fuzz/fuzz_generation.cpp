// Both generations on any definition: the class files written through Cpp Gen hold exactly what
// the generators give in memory, in every flavour, and an INI pass over its own result changes
// nothing.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "codegen/Banner.h"
#include "codegen/CppGeneration.h"
#include "codegen/HeaderGenerator.h"
#include "codegen/IniMethods.h"
#include "codegen/OutputWriter.h"
#include "codegen/SourcePrologue.h"
#include "definition/Definition.h"
#include "definition/EntryReading.h"
#include "definition/TextEncoding.h"
#include "inifile/IniFileWriter.h"

namespace {

// Names the broken invariant's line before the fuzzer records the input.
void Require(bool condition, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken at %s:%d\n", __FILE__, line);
    std::abort();
}

colvane::Log QuietLog() {
    return colvane::Log({}, [] { return colvane::LocalTime{2009, 3, 15, 10, 20, 30, 456}; });
}

const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/colvane-fuzz-XXXXXX";
        Require(mkdtemp(name) != nullptr);
        return std::string(name);
    }();
    return folder;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good());
}

// Sizes small enough for a quick INI pass: digits, or "$" and hex digits, three at most.
// Other text is rejected by the writer at once; large sizes would only make the run slow.
bool SizeIsSmall(std::string_view cell, long& entries) {
    cell = colvane::TrimCell(cell);
    if (cell.empty()) return true;
    if (cell.find_first_of("0123456789") == std::string_view::npos) return true;
    if (cell.size() > 3) return false;
    long value = 0;
    const bool hex = cell.front() == '$';
    for (const char c : hex ? cell.substr(1) : cell) {
        if (c >= '0' && c <= '9') {
            value = value * (hex ? 16 : 10) + (c - '0');
        } else if (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            value = value * 16 + ((c | 0x20) - 'a' + 10);
        } else {
            return true;
        }
    }
    entries *= value > 1 ? value : 1;
    return true;
}

// A name the INI file holds so that a reader finds it again; the definition check reports the
// others, and a second pass would add them once more.
bool HoldsName(std::string_view name, bool key) {
    if (name.empty()) return false;
    if (key && (name.find('=') != std::string_view::npos || name.front() == ';' || name.front() == '[')) return false;
    return true;
}

// A pass that is quick and whose every name a reader finds again.
bool IniPassIsCheckable(const std::string& bytes) {
    long total = 0;
    bool quick = true;
    colvane::ForEachRow(*colvane::Definition::FromBytes(bytes), [&](const colvane::DefinitionRow& row) {
        long entries = 1;
        quick = quick && SizeIsSmall(row.Dim1, entries) && SizeIsSmall(row.Dim2, entries) &&
                HoldsName(row.Section, false) && HoldsName(row.Key, true);
        total += entries;
    });
    return quick && total <= 20000;
}

// Every literal of the mended methods is whole, whatever the cells hold: each opens as _T("
// and runs to an unescaped ") with no raw control byte and no trigraph inside. A comment holds
// Explain as it stands, so the scan skips it; cells that stand in the code itself are scanned
// only when they are word text.
void RequireWholeLiterals(std::string_view code) {
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code.substr(i, 2) == "//") {
            i = std::min(code.find('\n', i), code.size());
            continue;
        }
        if (code[i] != '"') continue;
        Require(i >= 3 && code.substr(i - 3, 3) == "_T(");
        for (++i;; ++i) {
            Require(i < code.size());
            const auto c = static_cast<unsigned char>(code[i]);
            Require(c >= 0x20 && c != 0x7F);
            if (c == '?') Require(!(i + 1 < code.size() && code[i + 1] == '?'));
            if (c == '\\') {
                ++i;
                continue;
            }
            if (c == '"') break;
        }
        Require(i + 1 < code.size() && code[i + 1] == ')');
    }
}

bool IsIdentifierText(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (!(u >= 0x80 || u == '_' || u == '.' || u == '-' || (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z')))
            return false;
    }
    return true;
}

// The cells that go into the code outside a literal: Key in identifiers, the sizes as loop
// bounds, and the integer defaults (TIniFile's floating ones too) as numbers.
bool CodeCellsAreWordText(const colvane::Definition& definition, colvane::Flavour flavour) {
    bool all = true;
    colvane::ForEachRow(definition, [&](const colvane::DefinitionRow& row) {
        const colvane::TypeGroup group = colvane::MethodTypeGroup(row.type, colvane::TemplateSet::Mended);
        const bool defaultInCode = group == colvane::TypeGroup::Integer ||
                                   (group == colvane::TypeGroup::Floating && flavour == colvane::Flavour::TIniFile);
        all = all && IsIdentifierText(row.Key) && IsIdentifierText(row.Dim1) && IsIdentifierText(row.Dim2) &&
              (!defaultInCode || IsIdentifierText(row.Default));
    });
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace colvane;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string base = Folder() + "/Config";
    Write(base + ".csv", bytes);

    const Definition definition = *Definition::FromBytes(bytes);
    // A file read from disk that looks like UTF-16 or ends its lines in CR alone is refused.
    const Result<Definition> fromFile = Definition::Read(base + ".csv");
    if (!fromFile) {
        Require(LooksLikeUtf16(bytes) || EndsLinesWithCrAlone(bytes));
        return 0;
    }
    const Definition& read = *fromFile;
    for (const auto& [tool, iniFunction] : {std::pair{0, 1}, std::pair{0, 0}, std::pair{1, 0}}) {
        CppJob job;
        job.flavour = FlavourOf(tool, iniFunction);
        job.className = "Config";
        job.headerFile = base + ".h";
        job.sourceFile = base + ".cpp";
        job.log = QuietLog();
        Require(GenerateCpp(job, read).ok());

        std::string header, source;
        const BannerTexts banner = BannerTextsAt(job.log.Now());
        {
            OutputWriter out(header);
            WriteHeaderPrologue(job, banner, out);
            WriteHeaderMembers(job, definition, out);
        }
        {
            OutputWriter out(source);
            WriteSourcePrologue(job, banner, out);
            WriteIniMethods(job, definition, out);
        }
        Require(Read(base + ".h") == header);
        Require(Read(base + ".cpp") == source);

        std::string mended;
        job.templates = TemplateSet::Mended;
        {
            OutputWriter out(mended);
            WriteIniMethods(job, definition, out);
        }
        if (CodeCellsAreWordText(definition, job.flavour)) RequireWholeLiterals(mended);
    }

    // The INI pass: a size the writer rejects stops it; otherwise a second pass changes nothing.
    if (!IniPassIsCheckable(bytes)) return 0;
    std::remove((base + ".ini").c_str());
    IniJob job;
    job.iniFile = base + ".ini";
    job.log = QuietLog();
    if (!definition.sizeFailures().empty()) {
        Require(!WriteIniFile(job, definition).ok());
        return 0;
    }
    // A cell that ends in a lead byte without its trail byte is refused, nothing written.
    if (const Result<void> refused = WriteIniFile(job, definition); !refused) {
        Require(refused.failure().cause.find("lead byte without its trail byte") != std::string::npos);
        return 0;
    }
    const std::string first = Read(base + ".ini");
    Require(WriteIniFile(job, definition).ok());
    Require(Read(base + ".ini") == first);
    return 0;
}
