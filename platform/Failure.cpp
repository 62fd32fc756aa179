/*
 * Words failures and findings as one line, both starting with the same place prefix, so the two
 * look alike apart from their severity.
 */
#include "platform/Failure.h"

#include "platform/Finding.h"

namespace colvane {

namespace {
std::string Place(std::string_view file, std::size_t line, std::size_t column) {
    std::string place(file);
    if (line != 0) {
        place += ":" + std::to_string(line);
        if (column != 0) place += ":" + std::to_string(column);
    }
    if (!place.empty()) place += ": ";
    return place;
}
}  // namespace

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
