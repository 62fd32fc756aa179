// The INI tools on any file: validation against a fixed definition, the definition inferred from
// the file (whose defaults must be the values the reader finds, so that merging it back changes
// none) and the diff. No crash, no undefined behaviour.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "codegen/MethodTemplates.h"
#include "definition/Definition.h"
#include "definition/DefinitionRow.h"
#include "inifile/IniDocument.h"
#include "inifile/IniLayout.h"
#include "platform/Cp949.h"
#include "schema/DefinitionFromIni.h"
#include "schema/IniValidation.h"
#include "text/UnifiedDiff.h"

namespace {
void Require(bool condition, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken at %s:%d\n", __FILE__, line);
    std::abort();
}

constexpr char kDefinition[] =
    "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n"
    "1,Serial,Port,int,1,0,3,Port number,\r\n"
    "2,Serial,Baud,long,2,0,9600,Baud rate,\r\n"
    "3,Grid,Cell,double,2,2,0.5,Cell size,\r\n"
    "4,Serial,Echo,bool,1,0,0,Echo,\r\n"
    "5,Serial,Name,AnsiString,3,0,x,Name,\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace colvane;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 1;
    for (const char c : bytes) lines += c == '\n' || c == '\r';

    for (const bool tiniFile : {false, true}) {
        IniDocument document;
        document.LoadBytes(bytes);
        const Definition definition = *Definition::FromBytes(kDefinition);
        const Result<IniValidation> result = ValidateIni(definition, document, ClassReading{tiniFile, TemplateSet::Classic});
        Require(result.ok());
        std::size_t previous = 1;
        for (const Finding& finding : result->findings) {
            Require(!finding.text.empty());
            Require(finding.line >= previous && finding.line <= lines);
            previous = finding.line;
        }
    }

    // Every element of every inferred row holds its default where the reader looks for it.
    IniDocument document;
    document.LoadBytes(bytes);
    const InferredDefinition inferred = DefinitionFromIni(document, ClassReading{});
    const Definition rows = *Definition::FromBytes(inferred.csv);
    Require(rows.sizeFailures().empty());
    std::size_t delivered = 0;
    ForEachRow(rows, [&](const DefinitionRow& row) {
            ++delivered;
            const ElementShape shape = ElementShape::Of(row);
            for (std::uint64_t n = 0; n < shape.count(); ++n) {
                const std::string key = std::string(row.Key) + shape.Suffix(n);
                std::optional<std::string> value = document.ReadString(row.Section, key);
                // A UTF-8 file holds the value in UTF-8; the definition has it in CP949.
                if (value && document.utf8()) value = Utf8ToCp949(*value);
                Require(value == row.Default);
            }
        });
    // Merged back without companions, the inferred definition changes nothing.
    IniDocument merged;
    merged.LoadBytes(bytes);
    IniEntryWalk walk(Companions::Left);
    IniLayout(rows, Companions::Left).ForEachRow([&](const DefinitionRow& row, const ElementShape& shape) {
        walk.Row(row, shape, [&](IniPart, std::string_view section, std::string_view key, std::string_view value) {
            Require(merged.WriteString(section, key, value).ok());
        });
    });
    Require(!merged.changed());
    Require(inferred.csv.rfind("No,Section,Key,Type,Dim1,Dim2,Default,Explain,\r\n", 0) == 0);
    Require(delivered == static_cast<std::size_t>(std::count(inferred.csv.begin(), inferred.csv.end(), '\n')) - 1);

    // The diff of the file against itself is empty, against any other text not.
    Require(UnifiedDiff(bytes, bytes, "a", "b").empty());
    const std::string half = bytes.substr(0, size / 2);
    Require(UnifiedDiff(half, bytes, "a", "b").empty() == (half == bytes));
    return 0;
}
