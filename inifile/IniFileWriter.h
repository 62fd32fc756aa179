#pragma once
// Writes the INI file at sIniFileName from the definition: for each element of each row, the
// default in Section, the comment in Section_EXPLAIN and the type name in Section_DIVISION.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "definition/DefinitionStream.h"
#include "definition/IntegerConversion.h"
#include "state/WorkingState.h"

namespace colvane {

// "Unable to write to %s", with the INI file name in place of %s.
class IniWriteError : public std::runtime_error {
public:
    IniWriteError(const std::string& fileName, std::string cause);
    const std::string& fileName() const { return fileName_; }
    const std::string& cause() const { return cause_; }

private:
    std::string fileName_;
    std::string cause_;
};

// The pass was asked to stop; it ended at a row boundary.
class IniPassStopped : public std::runtime_error {
public:
    IniPassStopped() : std::runtime_error("the INI pass was stopped") {}
};

// A conversion error (Dim1/Dim2) stopped the pass; rowsKept says whether entries of earlier
// rows reached the file.
class IniConversionError : public ConversionError {
public:
    IniConversionError(const ConversionError& error, bool rowsKept);
    bool rowsKept() const { return rowsKept_; }

private:
    bool rowsKept_;
};

// A row's key that the INI reader could never find again, refused before the row writes
// anything: "line N: <reason>", the reason in CP949.
class IniKeyError : public std::runtime_error {
public:
    IniKeyError(std::size_t line, std::string reason);
    std::size_t line() const { return line_; }
    const std::string& reason() const { return reason_; }

private:
    std::size_t line_;
    std::string reason_;
};

// A row needed more memory than there is: "<definition>: row N writes M entries, ...", N the
// row's line.
class IniMemoryError : public std::runtime_error {
public:
    IniMemoryError(const std::string& definition, std::size_t line, std::uint64_t entries);
    // The message with another name for the definition file.
    std::string MessageFor(const std::string& definition) const;

private:
    std::size_t line_;
    std::uint64_t entries_;
};

struct IniWriterOptions {
    // The pause after each byte of the data lines; the window keeps 3 ms, the command line 0.
    std::chrono::milliseconds bytePause{3};
    // How to pause; empty means sleeping the thread. Tests count the pauses instead.
    std::function<void(std::chrono::milliseconds)> pause;
    // After each row: the definition's bytes read so far and its size, for a progress display.
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
    // Read before each row; once true, the pass throws IniPassStopped. Set from another thread.
    const std::atomic<bool>* stop = nullptr;
    // Called with the text of each untimed log line about the existing file: it is UTF-8 or
    // UTF-16 (it starts with a byte-order mark), or it has hard links that saving splits.
    std::function<void(std::string_view note)> notice;
};

// Returns 1. A conversion error throws IniConversionError with the entries of every earlier
// row saved. Any other failure (IniWriteError, IniKeyError, IniMemoryError, IniPassStopped, a
// read error) leaves the file as it was.
int WriteIniFile(WorkingState& form, DefinitionStream& definition, const IniWriterOptions& options = {});

}  // namespace colvane
