#include "inifile/IniFileWriter.h"

#include <new>
#include <string_view>
#include <thread>

#include "inifile/IniDocument.h"
#include "inifile/IniLayout.h"
#include "inifile/IniSizeBounds.h"
#include "inifile/IniTexts.h"
#include "inifile/NewIniFile.h"
#include "inifile/TargetLock.h"
#include "inisyntax/IniNames.h"
#include "platform/Cp949.h"
#include "platform/ReplacingFile.h"
#include "platform/ResolvedPath.h"
#include "platform/WholeFile.h"

namespace colvane {

namespace {

// The failure's place names the row already.
std::string MemoryCause(std::uint64_t entries) {
    return "the row writes " + std::to_string(entries) + " entries, more than memory holds";
}

// The target of the whole pass, loaded at the first row and saved at the end or when a
// conversion error stops the pass: the file then holds what saving after every row would have
// left. A file that exists is merged into through one document; a new file is written straight
// from the rows, as the document would have saved it.
class IniTarget {
public:
    IniTarget(const IniJob& job, const IniLayout& layout, const Definition& definition)
        : job_(job), layout_(layout), definition_(definition), walk_(layout.companions()) {}

    // The entries of row `index`.
    Result<void> WriteRow(std::size_t index, const DefinitionRow& row, const ElementShape& shape) {
        if (!loaded_) {
            if (Result<void> loaded = Load(); !loaded) return loaded;
        }
        if (fresh_) {
            if (fresh_->Add(index, row, shape)) return {};
            return AsWriteFailure(job_.iniFile, "a name or value ends in a CP949 lead byte without its trail byte, which "
                                                "would take the line end after it and join the next line");
        }
        Result<void> written;
        walk_.Row(row, shape, [&](IniPart, std::string_view section, std::string_view key, std::string_view value) {
            Result<void> entry = document_.WriteString(section, key, value);
            if (entry) return true;
            written = AsWriteFailure(job_.iniFile, std::move(entry).failure().cause);
            return false;
        });
        return written;
    }

    // Whether any row reached the target.
    bool loaded() const { return loaded_; }

    Result<void> Save() {
        if (!loaded_) return {};
        if (fresh_) return SaveFresh();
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
        const bool preview = static_cast<bool>(job_.options.preview);
        // A new CP949 file is written from the rows; one in UTF-8 or UTF-16 through the document.
        if (asked.value_or(IniEncoding::Cp949) == IniEncoding::Cp949 && KindOfPath(fileName) == PathKind::Missing) {
            // A preview only looks: no lock, and nothing to stamp for a save.
            if (!preview) {
                if (Result<void> locked = LockTarget(fileName, lock_, stamp_); !locked)
                    return AsWriteFailure(std::move(locked).failure());
            }
            if (preview || !stamp_.exists) {
                fresh_.emplace(definition_, layout_.companions());
                loaded_ = true;
                return {};
            }
            // Made by another program meanwhile: merged into after all.
            lock_.Unlock();
        }
        const IniDocument::Purpose purpose = preview ? IniDocument::Purpose::Look : IniDocument::Purpose::Merge;
        if (Result<void> opened = document_.Load(fileName, asked.value_or(IniEncoding::Cp949), purpose); !opened)
            return AsWriteFailure(std::move(opened).failure());
        loaded_ = true;
        if (asked && *asked != document_.encoding()) Note(texts::IniEncodingKeptNote(document_.encoding(), *asked));
        if (job_.options.preview) before_ = document_.Text();
        if (document_.links() > 1) Note(texts::IniLinksNote(document_.links()));
        if (document_.found() && document_.encoding() == IniEncoding::Utf8) Note(texts::kIniUtf8Note);
        if (document_.found() && document_.encoding() == IniEncoding::Utf16Le) Note(texts::kIniUtf16Note);
        return {};
    }

    // Through a temporary file renamed over the target, as a document saves, in pieces.
    Result<void> SaveFresh() {
        try {
            return SaveFreshFile();
        } catch (const std::bad_alloc&) {
            return AsWriteFailure(job_.iniFile, "memory ran out while the new file was written");
        }
    }

    Result<void> SaveFreshFile() {
        if (job_.options.preview) {
            std::string after;
            if (Result<void> made = EmitFresh([&](std::string_view piece) { after.append(piece); }); !made) return made;
            job_.options.preview({}, after, IniEncoding::Cp949);
            return {};
        }
        ReplacingFile file;
        if (Result<void> opened = file.Open(job_.iniFile); !opened) return AsWriteFailure(std::move(opened).failure());
        file.RequireUnchanged(stamp_);
        // A failure is kept by the file and given again by the commit.
        if (Result<void> made = EmitFresh([&](std::string_view piece) { static_cast<void>(file.Write(piece)); }); !made)
            return made;
        Result<void> committed = file.Commit();
        lock_.Unlock();
        if (!committed) return AsWriteFailure(std::move(committed).failure());
        return {};
    }

    Result<void> EmitFresh(const std::function<void(std::string_view)>& sink) {
        try {
            fresh_->Emit(sink);
        } catch (const NewIniFile::OutOfMemory& failed) {
            RowReader reader(definition_);
            const DefinitionRow& row = reader.Read(failed.row);
            return Failure{.file = definition_.path(), .line = row.line,
                           .cause = MemoryCause(walk_.EntriesOf(ElementShape::Of(row)))};
        }
        return {};
    }

    void Note(std::string_view note) const {
        job_.log.Untimed(note);
        if (job_.options.notice) job_.options.notice(note);
    }

    const IniJob& job_;
    const IniLayout& layout_;
    const Definition& definition_;
    IniEntryWalk walk_;
    IniDocument document_;
    bool loaded_ = false;
    std::string before_;  // the file as loaded, for a preview
    // A new file: its rows, the lock taken for it and its stamp (missing).
    std::optional<NewIniFile> fresh_;
    FileLock lock_;
    FileStamp stamp_;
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

}  // namespace

Result<void> WriteIniFile(const IniJob& job, const Definition& definition) {
    const IniWriterOptions& options = job.options;
    const IniLayout layout(definition, job.companions);
    // Replaced, the definition itself would be lost.
    if (!options.preview && !definition.path().empty() && NameSameFile(job.iniFile, definition.path())) {
        return Failure{.file = job.iniFile,
                       .cause = "is the definition this run reads; an output may not replace an input, so nothing was written",
                       .kind = FailureKind::Write};
    }
    // An absurd definition (a typing error in a size) is refused whole, before anything is
    // allocated for it; a pass that would be stopped earlier still writes nothing.
    {
        Result<void> bounded;
        IniSize total;
        layout.ForEachRow([&](const DefinitionRow& row, const ElementShape& shape) {
            bounded = RowWithinBounds(row, shape);
            if (!bounded) {
                bounded.failure().file = definition.path();
                bounded.failure().line = row.line;
                return false;
            }
            const IniSize size = IniSizeOfRow(row, shape, layout.companions());
            total.entries += size.entries;
            total.bytes += size.bytes;
            return true;
        });
        if (bounded) bounded = FileWithinBounds(total);
        if (!bounded) {
            Failure failure = std::move(bounded).failure();
            if (failure.file.empty()) failure.file = definition.path();
            failure.cause = Cp949ToUtf8Lossy(failure.cause) + "; nothing was written";
            return failure;
        }
    }
    IniTarget ini(job, layout, definition);
    const IniEntryWalk walk(layout.companions());
    BytePause pause(definition, options);
    Result<void> written;
    std::size_t index = 0;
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
            written = ini.WriteRow(index++, row, shape);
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
