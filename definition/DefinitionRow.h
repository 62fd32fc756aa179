#pragma once
// One row of the definition file, and the reader that hands each row to a handler in file order.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "definition/DefinitionStream.h"

namespace colvane {

struct DefinitionRow {
    std::string No;  // as read
    std::string Section;
    std::string Key;
    std::string Type;
    std::string Dim1;
    std::string Dim2;
    std::string Default;
    std::string Explain;
    std::size_t line = 0;  // 1-based line of the file the row comes from (the title line is 1)
};

using RowHandler = std::function<void(const DefinitionRow&)>;
// Cell number 0..7 and its text (cell 0 as read, the others trimmed), at the comma after it.
using CellHook = std::function<void(int cell, std::string_view text)>;
// After each byte of the data lines has been handled.
using ByteHook = std::function<void()>;
// At the LF that ends a data line: its line number, how many commas it had, and whether it
// held no byte at all (an empty line, which is allowed).
using LineEndHook = std::function<void(std::size_t line, std::size_t commas, bool empty)>;

struct ReaderHooks {
    CellHook cell;
    ByteHook byte;
    LineEndHook lineEnd;
};

// How the data ended: the input (end of file, or 0x1A) or a byte 0xFF, and on which line.
struct DataEnd {
    enum class Cause { EndOfInput, Substitute1A, Byte0xFF };
    Cause cause = Cause::EndOfInput;
    std::size_t line = 1;            // the line being read when the data ended
    std::size_t commasInLine = 0;    // commas of that line read so far
    bool lineHadBytes = false;       // whether any byte of that line was read
};

// Rewinds the stream, skips the title line and calls `row` at the eighth comma of every line.
DataEnd ReadDefinitionRows(DefinitionStream& stream, const RowHandler& row, const ReaderHooks& hooks = {});

// Removes bytes 0x00..0x20 from both ends.
inline std::string_view TrimCell(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
    return text.substr(begin, end - begin);
}

}  // namespace colvane
