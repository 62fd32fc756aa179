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

class Definition;

// A row as the line pass finds it, with what the pass learnt of its line on the way.
struct FoundRow {
    const DefinitionRow& row;
    std::size_t index;                  // among the rows, from 0
    std::optional<std::int32_t> dim1;   // Dim1 and Dim2 as the INI file writer converts them
    std::optional<std::int32_t> dim2;
    bool highBytes;                     // its line holds a byte above 0x7F (up to its LF, past the data's end too)
    bool nulBytes;                      // a NUL byte stands among the cells
    bool quotes;                        // its line holds a '"' (up to its LF or the data's end)
    bool textAfterRow;                  // a byte other than a blank follows the eighth comma
};

// What the one pass over a definition's lines finds, handed over in line order as it is found:
// for each line its bytes above 0x7F first, then its rejected sizes, then its row or that it
// gives none. A pass that checks or reads the rows as they are found takes these, so that the
// file is read once.
class DefinitionVisitor {
public:
    virtual ~DefinitionVisitor() = default;
    // Before any line: the definition read so far (its bytes, how its data ends, and the rows
    // before each event) and at most how many rows will come.
    virtual void Begin(const Definition& definition, std::size_t mostRows) = 0;
    // A line (the title line is line 1) holding a byte above 0x7F, `start` its first byte; for
    // the line the data ends in, its bytes past the data's end up to its LF count too.
    virtual void HighBytes(std::size_t line, std::size_t start) = 0;
    virtual void Size(const SizeFailure& size) = 0;
    virtual void Row(const FoundRow& found) = 0;
    virtual void Short(const ShortLine& line) = 0;
    // How the data ended; the bytes from end.offset on were not read as lines.
    virtual void End(const DataEnd& end) = 0;
};

// Only a definition that was read: the one way to make one is Read, FromInput or FromBytes.
class Definition {
public:
    // The file read whole (UTF-8 converted to CP949 in memory). A failure names the file, and
    // for UTF-8 the line and column of the first character that fails. `visitor`, when given,
    // sees the line pass as it reads the rows (not after a failure).
    static Result<Definition> Read(const std::string& path, InputEncoding encoding = InputEncoding::Cp949,
                                   DefinitionVisitor* visitor = nullptr);
    // What ReadWholeFile or ReadStandardInput gave, taken as Read takes a file's bytes.
    static Result<Definition> FromInput(Result<std::string> input, const std::string& path, InputEncoding encoding,
                                        DefinitionVisitor* visitor = nullptr);
    // Bytes already in CP949; `path` names them in failures. Fails only past 4 GiB.
    static Result<Definition> FromBytes(std::string bytes, std::string path = {}, DefinitionVisitor* visitor = nullptr);

    // The same line pass again over the bytes held, for a visitor that comes after the read.
    void Visit(DefinitionVisitor& visitor) const;

    const std::string& path() const { return path_; }
    // The whole input, CR and 0x1A included.
    std::string_view bytes() const { return bytes_; }

    std::size_t rowCount() const { return rows_.size(); }
    // Row i's type name as read, without reading the row again.
    TypeName TypeOf(std::size_t row) const { return static_cast<TypeName>(readings_[row] & 0x0Fu); }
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
    // The line pass: into `store` (the definition being read) and to `visitor`, either or both.
    static void Pass(const Definition& self, Definition* store, DefinitionVisitor* visitor);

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
