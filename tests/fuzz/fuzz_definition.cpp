// The row reader and the definition check on any bytes: no crash, no undefined behaviour, and
// rows that come in line order with the cells the reader promises.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "definition/DefinitionCheck.h"
#include "definition/DefinitionRow.h"
#include "definition/DefinitionStream.h"
#include "definition/EntryReading.h"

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
    DefinitionStream stream(bytes);
    std::size_t lastLine = 1;
    ReadDefinitionRows(stream, [&](const DefinitionRow& row) {
        Require(row.line > lastLine);
        lastLine = row.line;
        // Cells never hold the bytes that end them.
        for (const std::string* cell : {&row.Section, &row.Key, &row.Type, &row.Dim1, &row.Dim2, &row.Default, &row.Explain}) {
            Require(cell->find_first_of(",\n\r") == std::string::npos);
        }
        (void)MethodShape(row.Dim1, row.Dim2);
        (void)MemberStem(MethodTypeGroup(row.Type), row.Key);
    });
    // Reading twice gives the same rows: the stream rewinds.
    std::size_t again = 0;
    ReadDefinitionRows(stream, [&](const DefinitionRow& row) { again = row.line; });
    Require(again == (lastLine == 1 ? 0 : lastLine));
    const auto findings = CheckDefinition(bytes, std::string_view("Config"));
    std::size_t previous = 0;
    for (const CheckFinding& finding : findings) {
        Require(!finding.text.empty());
        Require(finding.line >= previous);
        previous = finding.line;
    }
    return 0;
}
