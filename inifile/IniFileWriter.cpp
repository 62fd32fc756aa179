#include "inifile/IniFileWriter.h"

#include <new>
#include <string_view>
#include <thread>

#include "inifile/IniDocument.h"
#include "inifile/IniLayout.h"
#include "inifile/IniTexts.h"
#include "inisyntax/IniNames.h"
#include "platform/Cp949.h"

namespace colvane {

namespace {

// One document for the whole pass, loaded at the first entry and saved at the end or when a
// conversion error stops the pass: the file then holds what saving after every row would have left.
class IniTarget {
public:
    explicit IniTarget(const IniJob& job) : job_(job) {}

    Result<void> Write(std::string_view section, std::string_view key, std::string_view value) {
        if (!loaded_) {
            if (Result<void> loaded = Load(); !loaded) return loaded;
        }
        if (Result<void> written = document_.WriteString(section, key, value); !written)
            return AsWriteFailure(job_.iniFile, std::move(written).failure().cause);
        return {};
    }

    // Whether any row reached the document.
    bool loaded() const { return loaded_; }

    Result<void> Save() {
        if (!loaded_) return {};
        if (job_.options.preview) {
            job_.options.preview(before_, document_.Text(), document_.encoding());
            return {};
        }
        if (Result<void> saved = document_.Save(job_.iniFile); !saved) return AsWriteFailure(std::move(saved).failure());
        return {};
    }

private:
    // Every failure of the INI file is a write failure: the window says it cannot write it.
    static Failure AsWriteFailure(std::string file, std::string cause) {
        return Failure{.file = std::move(file), .cause = std::move(cause), .kind = FailureKind::Write};
    }
    static Failure AsWriteFailure(Failure failure) {
        return AsWriteFailure(std::move(failure.file), std::move(failure.cause));
    }

    Result<void> Load() {
        const std::string& fileName = job_.iniFile;
        if (fileName.empty()) return Failure{.file = fileName, .cause = "no INI file name", .kind = FailureKind::Write};
        const std::optional<IniEncoding> asked = job_.options.newFileEncoding;
        if (Result<void> opened = document_.Load(fileName, asked.value_or(IniEncoding::Cp949)); !opened)
            return AsWriteFailure(std::move(opened).failure());
        loaded_ = true;
        if (asked && *asked != document_.encoding()) Note(texts::IniEncodingKeptNote(document_.encoding(), *asked));
        if (job_.options.preview) before_ = document_.Text();
        if (document_.links() > 1) Note(texts::IniLinksNote(document_.links()));
        if (document_.found() && document_.encoding() == IniEncoding::Utf8) Note(texts::kIniUtf8Note);
        if (document_.found() && document_.encoding() == IniEncoding::Utf16Le) Note(texts::kIniUtf16Note);
        return {};
    }

    void Note(std::string_view note) const {
        job_.log.Untimed(note);
        if (job_.options.notice) job_.options.notice(note);
    }

    const IniJob& job_;
    IniDocument document_;
    bool loaded_ = false;
    std::string before_;  // the file as loaded, for a preview
};

// The pause after each byte the reader handles, for the bytes in [from, to).
class BytePause {
public:
    BytePause(const Definition& definition, const IniWriterOptions& options)
        : definition_(definition), options_(options), at_(definition.dataStart()) {}

    void To(std::size_t offset) {
        if (options_.bytePause.count() > 0) {
            for (std::size_t n = definition_.ReadBytesBetween(at_, offset); n > 0; --n) {
                if (options_.pause) options_.pause(options_.bytePause);
                else std::this_thread::sleep_for(options_.bytePause);
            }
        }
        if (offset > at_) at_ = offset;
    }

private:
    const Definition& definition_;
    const IniWriterOptions& options_;
    std::size_t at_;
};

// The failure's place names the row already.
std::string MemoryCause(std::uint64_t entries) {
    return "the row writes " + std::to_string(entries) + " entries, more than memory holds";
}

}  // namespace

Result<void> WriteIniFile(const IniJob& job, const Definition& definition) {
    const IniWriterOptions& options = job.options;
    const IniLayout layout(definition, job.companions);
    IniTarget ini(job);
    IniEntryWalk walk(layout.companions());
    BytePause pause(definition, options);
    Result<void> written;
    layout.ForEachRow([&](const DefinitionRow& row, const ElementShape& shape) {
        // The row is written at its eighth comma, before that comma's pause.
        pause.To(row.rowEnd - 1);
        if (options.stop != nullptr && options.stop->load(std::memory_order_relaxed)) {
            written = Failure{.file = job.iniFile, .cause = "the INI pass was stopped", .kind = FailureKind::Stopped};
            return false;
        }
        // Written, such a key would be added again on every run, and the file would grow.
        if (const std::string reason = UnfindableKeyReason(row.Key); !reason.empty()) {
            written = Failure{.file = definition.path(), .line = row.line,
                              .cause = Cp949ToUtf8Lossy(reason) + "; the INI reader could never find it again"};
            return false;
        }
        try {
            walk.Row(row, shape, [&](IniPart, std::string_view section, std::string_view key, std::string_view value) {
                Result<void> entry = ini.Write(section, key, value);
                if (entry) return true;
                written = std::move(entry);
                return false;
            });
        } catch (const std::bad_alloc&) {
            // Named here, where the row that asked for it is known; elsewhere memory is the top's.
            written = Failure{.file = definition.path(), .line = row.line, .cause = MemoryCause(walk.EntriesOf(shape))};
        }
        if (!written) return false;
        if (options.progress) options.progress(row.rowEnd, definition.bytes().size());
        return true;
    });
    if (!written) return written;
    // The rows before the first size the writer rejects; the pass stops at that size's comma.
    if (const std::vector<SizeFailure>& rejected = definition.sizeFailures(); !rejected.empty()) {
        pause.To(rejected.front().offset);
        // The one failure that keeps the rows before it, as saving after every row would have.
        if (Result<void> saved = ini.Save(); !saved) return saved;
        Failure failure = SizeFailureOf(definition.path(), rejected.front());
        failure.kept = ini.loaded() && !options.preview;
        return failure;
    }
    pause.To(definition.end().offset);
    if (Result<void> saved = ini.Save(); !saved) return saved;
    job.log.Timed(texts::kIniFileDone);
    return {};
}

}  // namespace colvane
