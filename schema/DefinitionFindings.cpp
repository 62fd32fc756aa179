#include "schema/DefinitionFindings.h"

#include <string>
#include <utility>

#include "definition/ByLine.h"

namespace colvane {

namespace {

// A definition without rows generates a class without members and an empty INI file, which is
// never what was meant.
std::optional<Finding> NoEntries(const Definition& definition) {
    if (definition.rowCount() != 0) return std::nullopt;
    const std::string_view bytes = definition.bytes();
    if (bytes.find_first_not_of("\r\n") == std::string_view::npos)
        return Finding{0, Finding::Severity::Warning, "the file is empty: the definition gives no entries"};
    const std::size_t titleEnd = bytes.find('\n');
    if (titleEnd == std::string_view::npos || bytes.find_first_not_of("\r\n", titleEnd) == std::string_view::npos)
        return Finding{0, Finding::Severity::Warning, "the file holds only its title line: the definition gives no entries"};
    return Finding{0, Finding::Severity::Warning, "no line gives a row: the definition gives no entries"};
}

}  // namespace

void ForEachDefinitionFinding(const Definition& definition, std::optional<std::string_view> classBaseName,
                              bool readAsUtf8, const ClassChoice& choice,
                              const std::function<void(const Finding&)>& take) {
    // A definition read as UTF-8 is CP949 by now; otherwise UTF-8 text is a finding of its own.
    std::vector<Finding> fileWide;
    if (definition.rowCount() == 0) {
        // A handful of findings at most, one of them about the whole file: sorted together.
        std::vector<Finding> findings = CheckDefinition(definition, classBaseName, !readAsUtf8, &choice);
        if (std::optional<Finding> none = NoEntries(definition)) findings.push_back(std::move(*none));
        SortByLine(findings);
        for (const Finding& finding : findings) take(finding);
        return;
    }
    // The lines' findings come in line order; the few file-wide ones are merged in ahead of
    // those of their line, so nothing is held for a long definition.
    std::size_t next = 0;
    bool sorted = false;
    CheckDefinition(definition, classBaseName, !readAsUtf8, choice, fileWide, [&](Finding&& finding) {
        if (!sorted) {
            SortByLine(fileWide);
            sorted = true;
        }
        while (next < fileWide.size() && fileWide[next].line <= finding.line) take(fileWide[next++]);
        take(finding);
    });
    if (!sorted) SortByLine(fileWide);
    while (next < fileWide.size()) take(fileWide[next++]);
}

std::vector<Finding> DefinitionFindings(const Definition& definition, std::optional<std::string_view> classBaseName,
                                             bool readAsUtf8, const ClassChoice& choice) {
    std::vector<Finding> findings;
    ForEachDefinitionFinding(definition, classBaseName, readAsUtf8, choice,
                             [&findings](const Finding& finding) { findings.push_back(finding); });
    return findings;
}

}  // namespace colvane
