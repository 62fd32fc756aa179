/*
 * Splits the definition into lines and cells in one forward pass over a DefinitionStream and
 * reports where and why the data ended. Bytes gather in a cell buffer, a comma moves the cell into
 * its column, and the eighth comma hands the row over. The same row object is refilled line after
 * line, so a handler must copy what it wants to keep.
 */
#include "definition/DefinitionRow.h"

namespace colvane {

namespace {
std::string& Column(DefinitionRow& row, std::size_t cell) {
    switch (cell) {
        case 0: return row.No;
        case 1: return row.Section;
        case 2: return row.Key;
        case 3: return row.Type;
        case 4: return row.Dim1;
        case 5: return row.Dim2;
        case 6: return row.Default;
        default: return row.Explain;
    }
}
}  // namespace

DataEnd ReadDefinitionRows(DefinitionStream& stream, const RowHandler& row, const ReaderHooks& hooks) {
    stream.Rewind();
    DataEnd end;
    // The title line; the skip stops at the end of the input too.
    for (;;) {
        // A 0xFF in the title is skipped like other bytes; it ends the data only in the lines
        // below.
        const int byte = stream.Get();
        if (byte == DefinitionStream::kEnd) {
            end.cause = stream.endedBySubstitute() ? DataEnd::Cause::Substitute1A : DataEnd::Cause::EndOfInput;
            return end;
        }
        if (byte == '\n') break;
    }

    DefinitionRow current;
    std::string cell;
    std::size_t commas = 0;
    std::size_t line = 2;
    bool lineHadBytes = false;
    const auto atComma = [&](std::string_view text) {
        // Commas past the eighth are counted but fill nothing: a line with ten gives one row, a
        // line with six gives none.
        if (commas <= 7) {
            std::string& column = Column(current, commas);
            // clear + append: the plain copy into the capacity the column already has.
            const std::string_view kept = commas == 0 ? text : TrimCell(text);
            column.clear();
            column.append(kept);
            if (hooks.cell) hooks.cell(static_cast<int>(commas), column);
            if (commas == 7) {
                current.line = line;
                if (row) row(current);
            }
        }
        // Cleared only after the copy above, since text may be a view of cell itself.
        cell.clear();
        ++commas;
    };
    for (;;) {
        // Without a byte hook, runs of ordinary bytes are taken at once; a cell without a CR
        // goes to its column straight from the input.
        if (!hooks.byte) {
            const std::string_view run = stream.OrdinaryRun();
            if (!run.empty()) {
                stream.Consume(run.size());
                lineHadBytes = true;
                // The shortcut needs the whole cell in one run. In "ab\rc," the run "ab" stops at
                // the CR and waits in cell; Get() drops the CR and returns 'c', and the comma then
                // delivers "abc".
                if (cell.empty() && stream.Peek() == ',') {
                    stream.Consume(1);
                    atComma(run);
                } else if (commas <= 7) {
                    cell.append(run);
                }
                continue;
            }
        }
        const int byte = stream.Get();
        if (byte == DefinitionStream::kEnd || byte == 0xFF) {
            end.cause = byte == 0xFF ? DataEnd::Cause::Byte0xFF
                        : stream.endedBySubstitute() ? DataEnd::Cause::Substitute1A
                                                     : DataEnd::Cause::EndOfInput;
            // A last line without LF gets no lineEnd call; its state is returned here instead.
            end.line = line;
            end.commasInLine = commas;
            end.lineHadBytes = lineHadBytes;
            return end;
        }
        if (byte == '\n') {
            if (hooks.lineEnd) hooks.lineEnd(line, commas, !lineHadBytes);
            cell.clear();
            commas = 0;
            ++line;
            lineHadBytes = false;
        } else {
            lineHadBytes = true;
            if (byte == ',') {
                atComma(cell);
            } else if (commas <= 7) {
                cell.push_back(static_cast<char>(byte));
            }
        }
        if (hooks.byte) hooks.byte();
    }
}

}  // namespace colvane
