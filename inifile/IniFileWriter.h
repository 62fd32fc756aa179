#pragma once
// Writes the INI file from the definition: for each element of each row, the default in
// Section and, unless they are left out, the comment in Section_EXPLAIN and the type name in
// Section_DIVISION (inifile/IniLayout.h).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "definition/Definition.h"
#include "inifile/IniDocument.h"
#include "inifile/IniLayout.h"
#include "platform/Failure.h"
#include "platform/Log.h"

namespace colvane {

struct IniWriterOptions {
    // The pause after each byte of the data lines: none unless asked (the window asks 3 ms).
    std::chrono::milliseconds bytePause{0};
    // How to pause; empty means sleeping the thread. Tests count the pauses instead.
    std::function<void(std::chrono::milliseconds)> pause;
    // After each row: the definition's bytes read so far and its size, for a progress display.
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
    // Read before each row; once true, the pass stops there. Set from another thread.
    const std::atomic<bool>* stop = nullptr;
    // Called with the text of each untimed log line about the existing file: it is UTF-8 or
    // UTF-16 (it starts with a byte-order mark), or it has hard links that saving splits.
    std::function<void(std::string_view note)> notice;
    // When set, nothing is saved: the file's text before the pass and after it go here instead
    // (IniDocument::Text: a UTF-16 file's in UTF-8), also when a conversion error stops the pass
    // (with the rows before it).
    using Preview = std::function<void(std::string_view before, std::string_view after, IniEncoding encoding)>;
    Preview preview;
    // The encoding of a file the pass makes; an existing file keeps its own, with a notice when
    // this one was asked for and differs. Nothing asked: CP949, without a notice.
    std::optional<IniEncoding> newFileEncoding;
};

struct IniJob {
    std::string iniFile;  // the target, as the system spells it
    // Left out for a file another program owns: its existing companion sections stay as they are.
    Companions companions = Companions::Written;
    IniWriterOptions options;
    Log log;
};

// The writer alone, with its closing log line. Only a conversion failure (a Dim1/Dim2 the
// conversion rejects) keeps the entries of every earlier row (Failure::kept, when any row
// reached the saved file); any other failure (the file cannot be read or written, a key the
// INI reader could never find again, memory, a stop) leaves the file as it was.
Result<void> WriteIniFile(const IniJob& job, const Definition& definition);

}  // namespace colvane
