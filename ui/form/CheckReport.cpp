/*
 * Builds a headline with the full count, then one line per finding in the order given, up to the
 * limit.
 */
#include "ui/form/CheckReport.h"

#include <utility>

namespace colvane {

std::vector<std::string> CheckLogLines(const std::vector<Finding>& findings, std::string_view fileName,
                                       std::size_t shown) {
    std::vector<std::string> lines;
    if (findings.empty()) return lines;
    std::string count = "colvane-gen --check finds " + std::to_string(findings.size()) +
                        (findings.size() == 1 ? " thing" : " things") + " to look at in ";
    count.append(fileName);
    // With 8 findings and a limit of 5 this adds "; the first 5:"; with 5 the headline ends at the
    // name.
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
