#include "schema/EncodingFindings.h"

#include <string>

#include "definition/TextEncoding.h"

namespace colvane {

namespace {

constexpr std::string_view kWayOut =
    "; save the definition as CP949, or convert it with colvane-gen --input-encoding utf-8";

}  // namespace

Finding Utf8BomFinding() {
    return {1, Finding::Severity::Warning, "a UTF-8 byte-order mark starts the file: it was saved as UTF-8, not as the CP949 that every output "
               "holds" + std::string(kWayOut)};
}

Finding Utf8TextFinding(std::size_t line) {
    return {line, Finding::Severity::Warning, "UTF-8 text from here on, not CP949: the class and the INI file would get its bytes as they stand, "
                  "and the generated code reads them as CP949" + std::string(kWayOut)};
}

std::vector<Finding> CheckTextEncoding(std::string_view bytes) {
    std::vector<Finding> findings;
    if (StartsWithUtf8Bom(bytes)) findings.push_back(Utf8BomFinding());
    if (const std::size_t line = FirstUtf8TextLine(bytes); line != 0) findings.push_back(Utf8TextFinding(line));
    return findings;
}

}  // namespace colvane
