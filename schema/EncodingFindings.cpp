/*
 * Turns two signs of UTF-8 in a definition's bytes, a leading mark and a first multi-byte line,
 * into warnings that share one closing advice.
 */
#include "schema/EncodingFindings.h"

#include <string>

#include "definition/TextEncoding.h"

namespace colvane {

namespace {

constexpr std::string_view kWayOut =
    "; save the definition as CP949, or convert it with colvane-gen --input-encoding utf-8";

}  // namespace

std::vector<Finding> CheckTextEncoding(std::string_view bytes) {
    return TextEncodingFindings(bytes, FirstUtf8MultibyteLine(bytes));
}

// The line number is not checked against the bytes, so it must come from the same text.
std::vector<Finding> TextEncodingFindings(std::string_view bytes, std::size_t firstUtf8Line) {
    std::vector<Finding> findings;
    if (StartsWithUtf8Bom(bytes)) {
        findings.push_back({1, Finding::Severity::Warning, "a UTF-8 byte-order mark starts the file: it was saved as UTF-8, not as the CP949 that "
                               "every output holds" + std::string(kWayOut)});
    }
    if (firstUtf8Line != 0) {
        findings.push_back({firstUtf8Line, Finding::Severity::Warning, "UTF-8 text from here on, not CP949: the class and the INI file would get its bytes "
                                  "as they stand, and the generated code reads them as CP949" + std::string(kWayOut)});
    }
    return findings;
}

}  // namespace colvane
