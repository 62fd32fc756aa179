/*
 * Words a finding or a failure as one line of text in the chosen format. Both public functions
 * branch on the format: MSVC lines are put together here by MsvcLine, with a code looked up from
 * the kind, while GNU lines come from FindingMessage and FailureMessage. MSVC lines carry no
 * newline at their end, and no state is kept between calls.
 */
#include "cli/Diagnostics.h"

namespace colvane::cli {

namespace {

std::string_view Code(FindingKind kind) {
    switch (kind) {
        case FindingKind::Definition: return "CV0001";
        case FindingKind::DefinitionRefused: return "CV0002";
        case FindingKind::IniValue: return "CV0101";
        case FindingKind::IniLine: return "CV0102";
        case FindingKind::IniLeftOut: return "CV0201";
    }
    // The switch has no default label, so a compiler can warn about a kind added without a code;
    // this return covers values outside the enum.
    return "CV0001";
}

std::string_view Code(FailureKind kind) {
    switch (kind) {
        case FailureKind::Open: return "CV1001";
        case FailureKind::Write: return "CV1002";
        case FailureKind::Stopped: return "CV1003";
        case FailureKind::Other: return "CV1004";
    }
    return "CV1004";
}

// "FILE(LINE,COL): error CODE: text". MSBuild takes what stands before the first colon that
// follows no drive letter as the place, and reads its line and column from the parentheses.
std::string MsvcLine(std::string_view file, std::size_t line, std::size_t column, bool error, std::string_view code,
                     std::string_view text) {
    std::string out(file);
    if (!file.empty() && line != 0) {
        out += "(" + std::to_string(line);
        if (column != 0) out += "," + std::to_string(column);
        out += ")";
    }
    if (!file.empty()) out += ": ";
    out += error ? "error " : "warning ";
    out += code;
    out += ": ";
    out += text;
    return out;
}

}  // namespace

std::string FindingLine(DiagnosticsFormat format, FindingKind kind, Finding::Severity severity, std::string_view file,
                        std::size_t line, std::string_view utf8Text) {
    if (format == DiagnosticsFormat::Msvc)
        return MsvcLine(file, line, 0, severity == Finding::Severity::Error, Code(kind), utf8Text);
    return FindingMessage(file, line, severity, utf8Text);
}

std::string FailureLine(DiagnosticsFormat format, const Failure& failure) {
    if (format == DiagnosticsFormat::Msvc)
        return MsvcLine(failure.file, failure.line, failure.column, true, Code(failure.kind), failure.cause);
    return FailureMessage(failure);
}

}  // namespace colvane::cli
