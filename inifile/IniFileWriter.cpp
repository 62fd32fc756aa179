#include "inifile/IniFileWriter.h"

#include <new>
#include <string_view>
#include <thread>

#include "definition/EntryReading.h"
#include "definition/IniNames.h"
#include "definition/IniSizeBounds.h"
#include "definition/IntegerConversion.h"
#include "inifile/ElementSuffix.h"
#include "inifile/IniDocument.h"
#include "inifile/IniTexts.h"
#include "platform/Cp949.h"
#include "platform/ResolvedPath.h"

namespace colvane {

namespace {

// A failure inside the pass, caught where it ends.
struct PassFailed {
    Failure failure;
};

struct Sizes {
    std::int32_t dim1 = 0;
    std::int32_t dim2 = 0;
};

// One document for the whole pass, loaded at the first entry and saved at the end or when a
// conversion error stops the pass: the file then holds what saving after every row would have left.
class IniTarget {
public:
    explicit IniTarget(const IniJob& job) : job_(job) {}

    void Write(std::string_view section, std::string_view key, std::string_view value) {
        if (!loaded_) Load();
        if (!document_.WriteString(section, key, value)) {
            switch (document_.encoding()) {
                case IniEncoding::Utf8: Fail(job_.iniFile, "a name or value is not CP949 text, so it has no UTF-8 form");
                case IniEncoding::Utf16Le: Fail(job_.iniFile, "a name or value is not CP949 text, so it has no UTF-16 form");
                case IniEncoding::Cp949:
                    Fail(job_.iniFile, "a name or value ends in a CP949 lead byte without its trail byte, which would "
                                       "take the line end after it and join the next line");
            }
        }
    }

    // Whether any row reached the document.
    bool loaded() const { return loaded_; }

    void Save() {
        if (!loaded_) return;
        if (job_.options.preview) {
            job_.options.preview(before_, document_.Bytes());
            return;
        }
        if (const std::optional<Failure> failure = document_.Save(job_.iniFile)) Fail(failure->file, failure->cause);
    }

private:
    // Every failure of the INI file is a write failure: the window says it cannot write it.
    [[noreturn]] static void Fail(const std::string& file, const std::string& cause) {
        throw PassFailed{Failure{.file = file, .cause = cause, .kind = FailureKind::Write}};
    }

    void Load() {
        const std::string& fileName = job_.iniFile;
        if (fileName.empty()) Fail(fileName, "no INI file name");
        const IniDocument::Purpose purpose = job_.options.preview ? IniDocument::Purpose::Look : IniDocument::Purpose::Merge;
        if (const std::optional<Failure> failure = document_.Load(fileName, purpose)) Fail(failure->file, failure->cause);
        loaded_ = true;
        if (job_.options.preview) before_ = document_.Bytes();
        if (document_.links() > 1) Note(texts::IniLinksNote(document_.links()));
        if (document_.encoding() == IniEncoding::Utf8) Note(texts::kIniUtf8Note);
        if (document_.encoding() == IniEncoding::Utf16Le) Note(texts::kIniUtf16Note);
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

    void WriteRow(const DefinitionRow& row, const Sizes& sizes) {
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
                    Write(row, part, row.Key, row.Explain);
                    break;
                case Shape::OneDimensional:
                    for (std::int32_t i = 0; i < sizes.dim1; ++i) WriteElement(row, part, i, std::nullopt);
                    break;
                case Shape::TwoDimensional:
                    for (std::int32_t i = 0; i < sizes.dim1; ++i) {
                        for (std::int32_t j = 0; j < sizes.dim2; ++j) WriteElement(row, part, i, j);
                    }
                    break;
            }
        }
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

    void Write(const DefinitionRow& row, Part part, std::string_view key, std::string_view explain) {
        switch (part) {
            case Part::Default: ini_.Write(row.Section, key, row.Default); break;
            case Part::Explain: ini_.Write(explainSection_, key, explain); break;
            case Part::Type: ini_.Write(divisionSection_, key, row.Type); break;
        }
    }

    // The element's suffix goes straight after the key (and the comment) already in the buffers.
    void WriteElement(const DefinitionRow& row, Part part, std::int32_t i, std::optional<std::int32_t> j) {
        key_.resize(row.Key.size());
        AppendElementSuffix(key_, static_cast<std::size_t>(i),
                            j ? std::optional<std::size_t>(static_cast<std::size_t>(*j)) : std::nullopt);
        if (part != Part::Explain) {
            Write(row, part, key_, {});
            return;
        }
        explain_.resize(row.Explain.size());
        explain_.append(std::string_view(key_).substr(row.Key.size()));
        Write(row, part, key_, explain_);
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

IniResult WriteIniFile(const IniJob& job, const Definition& definition) {
    const IniWriterOptions& options = job.options;
    IniTarget ini(job);
    ElementWriter element(ini);
    BytePause pause(definition, options);
    // The rows before the first size the writer rejects; the pass stops at that size's comma.
    const std::vector<SizeFailure>& rejected = definition.sizeFailures();
    const std::size_t rows = rejected.empty() ? definition.rowCount() : rejected.front().rowsBefore;
    // Replaced, the definition itself would be lost.
    if (!options.preview && !definition.path().empty() && NameSameFile(job.iniFile, definition.path())) {
        return {Failure{.file = job.iniFile, .cause = "is the definition this run reads; an output may not replace an "
                                                      "input, so nothing was written",
                        .kind = FailureKind::Write}};
    }
    // An absurd definition (a typing error in a size) is refused whole, before anything is
    // allocated for it; a pass that would be stopped earlier still writes nothing.
    {
        RowReader sizing(definition);
        IniSize total;
        for (std::size_t i = 0; i < rows; ++i) {
            const DefinitionRow& row = sizing.Read(i);
            const std::int32_t dim1 = *TryConvertToInt(row.Dim1);
            const std::int32_t dim2 = *TryConvertToInt(row.Dim2);
            if (std::optional<std::string> refusal = RowSizeRefusal(row, dim1, dim2)) {
                return {Failure{.file = definition.path(), .line = row.line,
                                .cause = Cp949ToUtf8Lossy(*refusal) + "; nothing was written"}};
            }
            const IniSize size = IniSizeOfRow(row, dim1, dim2);
            total.entries += size.entries;
            total.bytes += size.bytes;
        }
        if (std::optional<std::string> refusal = FileSizeRefusal(total))
            return {Failure{.file = definition.path(), .cause = *refusal + "; nothing was written"}};
    }
    try {
        RowReader reader(definition);
        for (std::size_t i = 0; i < rows; ++i) {
            const DefinitionRow& row = reader.Read(i);
            // The row is written at its eighth comma, before that comma's pause.
            pause.To(row.rowEnd - 1);
            if (options.stop != nullptr && options.stop->load(std::memory_order_relaxed))
                return {Failure{.file = job.iniFile, .cause = "the INI pass was stopped", .kind = FailureKind::Stopped}};
            // Written, such a key would be added again on every run, and the file would grow.
            if (const std::string reason = UnfindableKeyReason(row.Key); !reason.empty()) {
                return {Failure{.file = definition.path(), .line = row.line,
                                .cause = Cp949ToUtf8Lossy(reason) + "; the INI reader could never find it again"}};
            }
            const Sizes sizes{*TryConvertToInt(row.Dim1), *TryConvertToInt(row.Dim2)};
            try {
                element.WriteRow(row, sizes);
            } catch (const std::bad_alloc&) {
                return {Failure{.file = definition.path(), .line = row.line,
                                .cause = MemoryCause(ElementWriter::EntriesOf(sizes))}};
            }
            if (options.progress) options.progress(row.rowEnd, definition.bytes().size());
        }
        if (!rejected.empty()) {
            pause.To(rejected.front().offset);
            // The one failure that keeps the rows before it, as saving after every row would have.
            ini.Save();
            return {SizeFailureOf(definition.path(), rejected.front()), ini.loaded()};
        }
        pause.To(definition.end().offset);
        ini.Save();
    } catch (const PassFailed& failed) {
        return {failed.failure};
    }
    job.log.Timed(texts::kIniFileDone);
    return {};
}

}  // namespace colvane
