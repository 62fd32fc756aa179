/*
 * Gathers the encoding's findings and those of the definition check into one list in line order,
 * and words such a list as log lines. The wording step keeps the order it is given, so the
 * findings it shows are the earliest in the file only if the list was sorted first.
 */
#include "definition/CheckReport.h"

#include <algorithm>
#include <utility>

#include "definition/Definition.h"
#include "definition/Utf8Definition.h"

namespace colvane {

std::vector<CheckFinding> AllCheckFindings(const Definition& definition, std::optional<std::string_view> classBaseName,
                                           bool encodingChecked) {
    std::vector<CheckFinding> findings =
        encodingChecked ? CheckTextEncoding(definition.bytes()) : std::vector<CheckFinding>();
    for (CheckFinding& finding : CheckDefinition(definition, classBaseName)) findings.push_back(std::move(finding));
    // By line, those of one line in the order found (std::sort over positions: stable_sort's
    // buffer trips the sanitizer's allocation check with this library).
    std::vector<std::size_t> order(findings.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return findings[a].line != findings[b].line ? findings[a].line < findings[b].line : a < b;
    });
    std::vector<CheckFinding> sorted;
    sorted.reserve(order.size());
    for (const std::size_t i : order) sorted.push_back(std::move(findings[i]));
    return sorted;
}

std::vector<std::string> CheckLogLines(const std::vector<CheckFinding>& findings, std::string_view fileName,
                                       std::size_t shown) {
    std::vector<std::string> lines;
    if (findings.empty()) return lines;
    std::string count = "colvane-gen --check finds " + std::to_string(findings.size()) +
                        (findings.size() == 1 ? " thing" : " things") + " to look at in ";
    count.append(fileName);
    // With 7 findings and `shown` 5 the count line ends in "; the first 5:" and five lines follow
    // it.
    if (findings.size() > shown) count += "; the first " + std::to_string(shown) + ":";
    lines.push_back(std::move(count));
    for (std::size_t i = 0; i < findings.size() && i < shown; ++i) {
        std::string line(fileName);
        if (findings[i].line != 0) line += ":" + std::to_string(findings[i].line);
        line += ": " + findings[i].text;
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace colvane
