// The definition model and the check on any bytes: no crash, no undefined behaviour, and rows
// that come in line order with the cells and readings the reader promises.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "definition/Definition.h"
#include "definition/EntryReading.h"
#include "schema/DefinitionCheck.h"
#include "schema/DefinitionFindings.h"

namespace {
// Names the broken invariant's line before the fuzzer records the input.
void Require(bool condition, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken at %s:%d\n", __FILE__, line);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace colvane;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Definition definition = *Definition::FromBytes(bytes);
    std::size_t lastLine = 1;
    std::size_t lastEnd = 0;
    ForEachRow(definition, [&](const DefinitionRow& row) {
        Require(row.line > lastLine);
        Require(row.rowEnd > lastEnd && row.rowEnd <= bytes.size() && bytes[row.rowEnd - 1] == ',');
        lastLine = row.line;
        lastEnd = row.rowEnd;
        // Cells never hold the bytes that end them.
        for (const std::string_view cell : {row.Section, row.Key, row.Type, row.Dim1, row.Dim2, row.Default, row.Explain}) {
            Require(cell.find_first_of(",\n\r") == std::string_view::npos);
        }
        // The readings taken at the read are those of the cells.
        Require(row.type == TypeNameOf(row.Type));
        Require(row.bound1 == HeaderHasBound(row.Dim1) && row.bound2 == HeaderHasBound(row.Dim2));
    });
    std::size_t rowsBefore = 0;
    for (const SizeFailure& rejected : definition.sizeFailures()) {
        Require(rejected.rowsBefore >= rowsBefore && rejected.rowsBefore <= definition.rowCount());
        Require(rejected.offset < bytes.size() && bytes[rejected.offset] == ',');
        rowsBefore = rejected.rowsBefore;
    }
    Require(definition.end().offset <= bytes.size());
    const auto findings = CheckDefinition(definition, std::string_view("Config"));
    std::size_t previous = 0;
    for (const Finding& finding : findings) {
        Require(!finding.text.empty());
        Require(finding.line >= previous);
        previous = finding.line;
    }
    // Every run hands these out as they are found: with the file-wide ones merged in, still in line order.
    previous = 0;
    ForEachDefinitionFinding(definition, std::string_view("1 bad"), false, ClassChoice{}, [&](const Finding& finding) {
        Require(finding.line >= previous);
        previous = finding.line;
    });
    return 0;
}
