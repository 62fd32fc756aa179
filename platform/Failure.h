#pragma once
// The one failure value every layer returns: where (file, line, column; 0 when not known) and
// why. FailureMessage is the one way it is shown: "FILE:LINE[:COL]: error: cause".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace colvane {

// What failed, so that a window can pick its message box; the command line prints them alike.
enum class FailureKind : std::uint8_t {
    Open,     // an input or output could not be opened or read; nothing was written
    Write,    // an output could not be written or replaced
    Stopped,  // the run was asked to stop
    Other,    // the input's content (a conversion, a size) or memory
};

struct Failure {
    std::string file;        // the path as the system spells it; empty when no file is at fault
    std::size_t line = 0;    // 1-based; 0 when not known
    std::size_t column = 0;  // 1-based; 0 when not known
    std::string cause;       // as the system gives it, or our own text (UTF-8 where we make it)
    FailureKind kind = FailureKind::Other;
    bool missing = false;    // the file does not exist; a reader may take that as empty
};

// A file name as messages show it: as it is, or, when it holds a control byte (a line end
// would forge a line of its own), quoted for a shell as GNU tools quote it: 'x'$'\n''y'.
// Bytes from 0x80 on stay as they are, so UTF-8 names read as they are.
std::string QuotedName(std::string_view name);

// "FILE:LINE:COL: error: cause", the line and column left out when 0, "error: cause" without a
// file; the file as QuotedName shows it.
std::string FailureMessage(const Failure& failure);
// "FILE:LINE: warning: text", the line left out when 0.
std::string WarningMessage(std::string_view file, std::size_t line, std::string_view text);

}  // namespace colvane
