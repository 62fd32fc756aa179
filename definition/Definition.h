#pragma once
// The definition file read once into one model that every pass takes: the file's bytes and a
// small record per row; cells are found again in the bytes when a pass reads a row.
//
// The reader's rules: the title line is skipped; every CR byte is dropped; a byte 0x1A ends
// the input and a byte 0xFF (after the title line) the data; a row is the first eight cells
// of a line, taken at its eighth comma; shorter lines give no row. The INI file writer's
// array sizes are converted at the comma after cells 4 and 5, so a size it rejects stops its
// pass there even in a line that never gives a row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "definition/DefinitionRow.h"
#include "platform/Failure.h"
#include "platform/WholeFile.h"

namespace colvane {

enum class InputEncoding : std::uint8_t { Cp949, Utf8 };

// How the data ended: the input (end of file, or 0x1A) or a byte 0xFF, and on which line.
struct DataEnd {
    enum class Cause : std::uint8_t { EndOfInput, Substitute1A, Byte0xFF };
    Cause cause = Cause::EndOfInput;
    std::size_t line = 1;          // the line being read when the data ended
    std::size_t commasInLine = 0;  // commas of that line read so far (at most 8 counted)
    bool lineHadBytes = false;     // whether any byte but CR of that line was read
    std::size_t offset = 0;        // where in the file: the 0xFF, the 0x1A or the file's end
};

// A Dim1 (cell 4) or Dim2 (cell 5) the conversion rejects.
struct SizeFailure {
    std::size_t line = 0;
    int cell = 4;
    std::string text;          // the cell as read (trimmed, CR dropped)
    std::size_t offset = 0;    // the comma after the cell: the writer stops before it
    std::size_t rowsBefore = 0;  // rows that come before it
};

// The failure a rejected size is: "'x' is not a valid integer value" at its line.
Failure SizeFailureOf(const std::string& path, const SizeFailure& size);

// A line ended by LF with fewer than eight commas that holds any byte but CR.
struct ShortLine {
    std::size_t line = 0;
    std::size_t commas = 0;
};

// Only a definition that was read: the one way to make one is Read, FromInput or FromBytes.
class Definition {
public:
    // The file read whole (UTF-8 converted to CP949 in memory). A failure names the file, and
    // for UTF-8 the line and column of the first character that fails.
    static Result<Definition> Read(const std::string& path, InputEncoding encoding = InputEncoding::Cp949);
    // What ReadWholeFile or ReadStandardInput gave, taken as Read takes a file's bytes.
    static Result<Definition> FromInput(Result<std::string> input, const std::string& path, InputEncoding encoding);
    // Bytes already in CP949; `path` names them in failures. Fails only past 4 GiB.
    static Result<Definition> FromBytes(std::string bytes, std::string path = {});

    const std::string& path() const { return path_; }
    // The whole input, CR and 0x1A included.
    std::string_view bytes() const { return bytes_; }

    std::size_t rowCount() const { return rows_.size(); }
    const std::vector<SizeFailure>& sizeFailures() const { return sizeFailures_; }
    const std::vector<ShortLine>& shortLines() const { return shortLines_; }
    const DataEnd& end() const { return end_; }
    // Where the data lines start (after the title line's LF), for counting the bytes read.
    std::size_t dataStart() const { return dataStart_; }
    // Bytes other than CR in [from, to): what the reader handles one by one.
    std::size_t ReadBytesBetween(std::size_t from, std::size_t to) const;

private:
    Definition() = default;
    friend class RowReader;
    struct Record {
        std::uint32_t start;  // the line's first byte
        std::uint32_t line;
    };
    // One byte: the type name, the two bound bits, and whether a CR stands among the cells.
    static constexpr unsigned kBound1 = 0x10, kBound2 = 0x20, kHasCr = 0x40;
    static std::uint8_t Pack(TypeName type, bool bound1, bool bound2, bool hasCr) {
        return static_cast<std::uint8_t>(static_cast<unsigned>(type) | (bound1 ? kBound1 : 0u) | (bound2 ? kBound2 : 0u) |
                                         (hasCr ? kHasCr : 0u));
    }
    void Index();

    std::string path_;
    std::string bytes_;
    std::vector<Record> rows_;
    std::vector<std::uint8_t> readings_;
    std::vector<SizeFailure> sizeFailures_;
    std::vector<ShortLine> shortLines_;
    DataEnd end_;
    std::size_t dataStart_ = 0;
};

// Reads rows of one definition; a row's views stay valid until the next Read.
class RowReader {
public:
    explicit RowReader(const Definition& definition) : definition_(definition) {}
    const DefinitionRow& Read(std::size_t index);

private:
    const Definition& definition_;
    DefinitionRow row_;
    std::string scratch_[8];  // cells that held a CR, without it
};

// Calls f(row) for every row in file order.
template <class F>
void ForEachRow(const Definition& definition, F&& f) {
    RowReader reader(definition);
    for (std::size_t i = 0; i < definition.rowCount(); ++i) f(reader.Read(i));
}

}  // namespace colvane
