/*
 * Converts a whole UTF-8 definition to CP949, or names the first character that prevents it. The
 * text is first converted in one call, and only a failure starts the slower search:
 * ConvertUtf8Definition finds the first failing line, then FirstUnconvertible tries that line
 * character by character. Line and column are counted after the byte-order mark is dropped.
 */
#include "definition/Utf8Definition.h"

#include <cstdio>

#include "definition/TextEncoding.h"
#include "platform/Cp949.h"

namespace colvane {

namespace {

std::string CodePointName(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    unsigned long value = sequence.size() == 1   ? byte(0)
                          : sequence.size() == 2 ? byte(0) & 0x1Fu
                          : sequence.size() == 3 ? byte(0) & 0x0Fu
                                                 : byte(0) & 0x07u;
    // Each continuation byte adds six bits: EC B9 B4 gives 0xC, then 0x339, then 0xCE74, named
    // "U+CE74".
    for (std::size_t i = 1; i < sequence.size(); ++i) value = (value << 6) | (byte(i) & 0x3Fu);
    char name[16];
    std::snprintf(name, sizeof name, "U+%04lX", value);
    return name;
}

Failure Unconvertible(std::size_t line, std::size_t column, std::string cause) {
    return Failure{.file = {}, .line = line, .column = column, .cause = std::move(cause) + "; nothing was written",
                   .kind = FailureKind::Open};
}

// The first character of `line` that does not convert; the line is known to fail as a whole.
Failure FirstUnconvertible(std::string_view line, std::size_t lineNumber) {
    std::size_t column = 1;
    for (std::size_t at = 0; at < line.size(); ++column) {
        const std::size_t length = Utf8SequenceLength(line, at);
        // A zero length has to return here, as adding it to `at` would never move the loop on.
        if (length == 0) {
            char reason[48];
            std::snprintf(reason, sizeof reason, "byte 0x%02X is not well-formed UTF-8",
                          static_cast<unsigned char>(line[at]));
            return Unconvertible(lineNumber, column, reason);
        }
        const std::string_view character = line.substr(at, length);
        if (!Utf8ToCp949(character)) {
            return Unconvertible(lineNumber, column,
                                 "\"" + std::string(character) + "\" (" + CodePointName(character) + ") has no CP949 form");
        }
        at += length;
    }
    // Reached only if each character converts alone though the line did not; the column is then
    // one past the last character.
    return Unconvertible(lineNumber, column, "the line does not convert to CP949");
}

}  // namespace

Result<std::string> ConvertUtf8Definition(std::string_view utf8) {
    if (StartsWithUtf8Bom(utf8)) utf8.remove_prefix(kUtf8Bom.size());
    if (std::optional<std::string> converted = Utf8ToCp949(utf8)) return std::move(*converted);
    std::size_t lineNumber = 1;
    // `start` may equal the size when the text ends with a line feed; the last line is then empty,
    // converts, and the break below ends the search.
    for (std::size_t start = 0; start <= utf8.size(); ++lineNumber) {
        const std::size_t end = utf8.find('\n', start);
        // The line keeps its line feed; without one, npos as the length takes everything to the
        // end.
        const std::string_view line = utf8.substr(start, end == std::string_view::npos ? end : end + 1 - start);
        if (!Utf8ToCp949(line)) return FirstUnconvertible(line, lineNumber);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // A UTF-8 sequence never holds a line feed, so the lines convert alone only if the whole does:
    // this is never reached, and still says what went wrong if it were.
    return Unconvertible(0, 0, "the text does not convert to CP949");
}

}  // namespace colvane
