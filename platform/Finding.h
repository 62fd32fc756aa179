#pragma once
// The one finding type: something a check found at a line of an input (a definition, an INI
// file), not a failure of the run. Its text is CP949 like the names it quotes; the caller
// names the file. FindingMessage is the one way a finding is shown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace colvane {

struct Finding {
    // An error is what a generator refuses, or a value the class would not read as its type;
    // a warning is what would be skipped, misread or lost.
    enum class Severity : std::uint8_t { Warning, Error };
    std::size_t line = 0;  // 1-based; 0 for a finding about the file as a whole
    Severity severity = Severity::Warning;
    std::string text;
};

// "FILE:LINE: warning: text" or "FILE:LINE: error: text" (`utf8Text` already UTF-8), the line
// left out when 0.
std::string FindingMessage(std::string_view file, std::size_t line, Finding::Severity severity,
                           std::string_view utf8Text);

}  // namespace colvane
