/*
 * Runs a DefinitionCheck over a definition already read, with its scope built from the caller's
 * choices. The list form gathers what the one-at-a-time form hands over, so both give the same
 * findings in the same order.
 */
#include "schema/DefinitionFindings.h"

#include <string>
#include <utility>

namespace colvane {

CheckScope FindingsScope(std::optional<std::string_view> classBaseName, bool readAsUtf8, const ClassChoice& choice) {
    CheckScope scope;
    scope.choice = choice;
    // Copied into a string, so the scope doesn't depend on the caller's text staying alive.
    if (classBaseName) scope.classBaseName.emplace(*classBaseName);
    // A definition read as UTF-8 is CP949 by now; otherwise UTF-8 text is a finding of its own.
    scope.textEncoding = !readAsUtf8;
    scope.noEntries = true;
    return scope;
}

void ForEachDefinitionFinding(const Definition& definition, std::optional<std::string_view> classBaseName,
                              bool readAsUtf8, const ClassChoice& choice,
                              const std::function<void(const Finding&)>& take) {
    // `take` gets each finding as const and must copy what it keeps, as DefinitionFindings does.
    DefinitionCheck check(FindingsScope(classBaseName, readAsUtf8, choice), [&take](Finding&& finding) { take(finding); });
    definition.Visit(check);
}

std::vector<Finding> DefinitionFindings(const Definition& definition, std::optional<std::string_view> classBaseName,
                                        bool readAsUtf8, const ClassChoice& choice) {
    std::vector<Finding> findings;
    ForEachDefinitionFinding(definition, classBaseName, readAsUtf8, choice,
                             [&findings](const Finding& finding) { findings.push_back(finding); });
    return findings;
}

}  // namespace colvane
