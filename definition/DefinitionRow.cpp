#include "definition/DefinitionRow.h"

namespace colvane {

std::string_view TrimCell(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
    return text.substr(begin, end - begin);
}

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
    for (;;) {
        // Without a byte hook, runs of ordinary bytes go into the cell at once.
        if (!hooks.byte) {
            const std::string_view run = stream.OrdinaryRun();
            if (!run.empty()) {
                cell.append(run);
                stream.Consume(run.size());
                lineHadBytes = true;
                continue;
            }
        }
        const int byte = stream.Get();
        if (byte == DefinitionStream::kEnd || byte == 0xFF) {
            end.cause = byte == 0xFF ? DataEnd::Cause::Byte0xFF
                        : stream.endedBySubstitute() ? DataEnd::Cause::Substitute1A
                                                     : DataEnd::Cause::EndOfInput;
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
                if (commas <= 7) {
                    std::string& column = Column(current, commas);
                    if (commas == 0) {
                        column = cell;
                    } else {
                        column.assign(TrimCell(cell));
                    }
                    if (hooks.cell) hooks.cell(static_cast<int>(commas), column);
                    if (commas == 7) {
                        current.line = line;
                        if (row) row(current);
                    }
                }
                cell.clear();
                ++commas;
            } else {
                cell.push_back(static_cast<char>(byte));
            }
        }
        if (hooks.byte) hooks.byte();
    }
}

}  // namespace colvane
