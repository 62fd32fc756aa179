#include "inifile/IniFileWriter.h"

#include <new>
#include <string_view>
#include <thread>

#include "definition/EntryReading.h"
#include "definition/IntegerConversion.h"
#include "inifile/ElementSuffix.h"
#include "inifile/IniDocument.h"
#include "inifile/IniTexts.h"
#include "inisyntax/IniNames.h"
#include "platform/Cp949.h"

namespace colvane {

namespace {

struct Sizes {
    std::int32_t dim1 = 0;
    std::int32_t dim2 = 0;
};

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
            job_.options.preview(before_, document_.Bytes());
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
        if (Result<void> opened = document_.Load(fileName); !opened) return AsWriteFailure(std::move(opened).failure());
        loaded_ = true;
        if (job_.options.preview) before_ = document_.Bytes();
        if (document_.links() > 1) Note(texts::IniLinksNote(document_.links()));
        if (document_.encoding() == IniEncoding::Utf8) Note(texts::kIniUtf8Note);
        if (document_.encoding() == IniEncoding::Utf16Le) Note(texts::kIniUtf16Note);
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

// The entries of one row: for each element its default, comment and type name, under the
// row's section and its _EXPLAIN and _DIVISION companions.
class ElementWriter {
public:
    explicit ElementWriter(IniTarget& ini) : ini_(ini) {}

    Result<void> WriteRow(const DefinitionRow& row, const Sizes& sizes) {
        explainSection_.assign(row.Section).append("_EXPLAIN");
        divisionSection_.assign(row.Section).append("_DIVISION");
        key_.assign(row.Key);
        explain_.assign(row.Explain);
        // Section by section rather than element by element: the file comes out the same, since a
        // row's three sections differ and each gets its keys in element order, and each section
        // is then looked up once for the run of its writes.
        for (const Part part : {Part::Default, Part::Explain, Part::Type}) {
            switch (WriterShape(sizes.dim1, sizes.dim2)) {
                case Shape::Scalar:
                    // The row's own cells, with no copy.
                    if (Result<void> written = Write(row, part, row.Key, row.Explain); !written) return written;
                    break;
                case Shape::OneDimensional:
                    for (std::int32_t i = 0; i < sizes.dim1; ++i) {
                        if (Result<void> written = WriteElement(row, part, i, std::nullopt); !written) return written;
                    }
                    break;
                case Shape::TwoDimensional:
                    for (std::int32_t i = 0; i < sizes.dim1; ++i) {
                        for (std::int32_t j = 0; j < sizes.dim2; ++j) {
                            if (Result<void> written = WriteElement(row, part, i, j); !written) return written;
                        }
                    }
                    break;
            }
        }
        return {};
    }

    // The entries a row writes, three for each element.
    static std::uint64_t EntriesOf(const Sizes& sizes) {
        std::uint64_t elements = 1;
        switch (WriterShape(sizes.dim1, sizes.dim2)) {
            case Shape::Scalar: break;
            case Shape::OneDimensional: elements = static_cast<std::uint64_t>(sizes.dim1); break;
            case Shape::TwoDimensional:
                elements = static_cast<std::uint64_t>(sizes.dim1) * static_cast<std::uint64_t>(sizes.dim2);
                break;
        }
        return 3 * elements;
    }

private:
    enum class Part { Default, Explain, Type };

    Result<void> Write(const DefinitionRow& row, Part part, std::string_view key, std::string_view explain) {
        switch (part) {
            case Part::Default: return ini_.Write(row.Section, key, row.Default);
            case Part::Explain: return ini_.Write(explainSection_, key, explain);
            case Part::Type: return ini_.Write(divisionSection_, key, row.Type);
        }
        return {};
    }

    // The element's suffix goes straight after the key (and the comment) already in the buffers.
    Result<void> WriteElement(const DefinitionRow& row, Part part, std::int32_t i, std::optional<std::int32_t> j) {
        key_.resize(row.Key.size());
        AppendElementSuffix(key_, static_cast<std::size_t>(i),
                            j ? std::optional<std::size_t>(static_cast<std::size_t>(*j)) : std::nullopt);
        if (part != Part::Explain) return Write(row, part, key_, {});
        explain_.resize(row.Explain.size());
        explain_.append(std::string_view(key_).substr(row.Key.size()));
        return Write(row, part, key_, explain_);
    }

    IniTarget& ini_;
    std::string explainSection_, divisionSection_, key_, explain_;  // key_ and explain_ start with the row's cells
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
    IniTarget ini(job);
    ElementWriter element(ini);
    BytePause pause(definition, options);
    // The rows before the first size the writer rejects; the pass stops at that size's comma.
    const std::vector<SizeFailure>& rejected = definition.sizeFailures();
    const std::size_t rows = rejected.empty() ? definition.rowCount() : rejected.front().rowsBefore;
    RowReader reader(definition);
    for (std::size_t i = 0; i < rows; ++i) {
        const DefinitionRow& row = reader.Read(i);
        // The row is written at its eighth comma, before that comma's pause.
        pause.To(row.rowEnd - 1);
        if (options.stop != nullptr && options.stop->load(std::memory_order_relaxed))
            return Failure{.file = job.iniFile, .cause = "the INI pass was stopped", .kind = FailureKind::Stopped};
        // Written, such a key would be added again on every run, and the file would grow.
        if (const std::string reason = UnfindableKeyReason(row.Key); !reason.empty()) {
            return Failure{.file = definition.path(), .line = row.line,
                           .cause = Cp949ToUtf8Lossy(reason) + "; the INI reader could never find it again"};
        }
        const Sizes sizes{*TryConvertToInt(row.Dim1), *TryConvertToInt(row.Dim2)};
        try {
            if (Result<void> written = element.WriteRow(row, sizes); !written) return written;
        } catch (const std::bad_alloc&) {
            // Named here, where the row that asked for it is known; elsewhere memory is the top's.
            return Failure{.file = definition.path(), .line = row.line,
                           .cause = MemoryCause(ElementWriter::EntriesOf(sizes))};
        }
        if (options.progress) options.progress(row.rowEnd, definition.bytes().size());
    }
    if (!rejected.empty()) {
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
