#include "platform/Failure.h"

#include "platform/Finding.h"

namespace colvane {

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string Place(std::string_view file, std::size_t line, std::size_t column) {
    std::string place = QuotedName(file);
    if (line != 0) {
        place += ":" + std::to_string(line);
        if (column != 0) place += ":" + std::to_string(column);
    }
    if (!place.empty()) place += ": ";
    return place;
}

}  // namespace

std::string QuotedName(std::string_view name) {
    bool control = false;
    for (const char c : name) control = control || IsControl(static_cast<unsigned char>(c));
    if (!control) return std::string(name);
    // Runs of plain bytes in '...', runs of control bytes in $'...', side by side.
    std::string out;
    bool inPlain = false, inControl = false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (IsControl(u)) {
            if (inPlain) out.push_back('\'');
            if (!inControl) out += "$'";
            inPlain = false;
            inControl = true;
            static constexpr char kLetters[] = "abtnvfr";  // 0x07 .. 0x0D
            out.push_back('\\');
            if (u >= 0x07 && u <= 0x0D) {
                out.push_back(kLetters[u - 0x07]);
            } else {
                out.push_back(static_cast<char>('0' + (u >> 6)));
                out.push_back(static_cast<char>('0' + ((u >> 3) & 7)));
                out.push_back(static_cast<char>('0' + (u & 7)));
            }
            continue;
        }
        if (inControl) out.push_back('\'');
        inControl = false;
        if (c == '\'') {
            // A quote ends the plain run, stands escaped, and the run starts again.
            if (inPlain) out.push_back('\'');
            out += "\\'";
            inPlain = false;
            continue;
        }
        if (!inPlain) out.push_back('\'');
        inPlain = true;
        out.push_back(c);
    }
    if (inPlain || inControl) out.push_back('\'');
    return out;
}

std::string FailureMessage(const Failure& failure) {
    return Place(failure.file, failure.line, failure.column) + "error: " + failure.cause;
}

std::string FindingMessage(std::string_view file, std::size_t line, Finding::Severity severity,
                           std::string_view utf8Text) {
    std::string message = Place(file, line, 0) + (severity == Finding::Severity::Error ? "error: " : "warning: ");
    message.append(utf8Text);
    return message;
}

}  // namespace colvane
