#pragma once
// A finding about a line of an INI file: the line (1-based) and its text, CP949 like the names
// it quotes; the caller puts the file's name in front.
#include <cstddef>
#include <string>

namespace colvane {

struct IniFinding {
    enum class Severity { Warning, Error };
    std::size_t line = 1;
    Severity severity = Severity::Warning;
    std::string text;
};

}  // namespace colvane
