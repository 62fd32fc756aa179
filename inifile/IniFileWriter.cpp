#include "inifile/IniFileWriter.h"

#include <charconv>
#include <new>
#include <string_view>
#include <thread>

#include "definition/DefinitionRow.h"
#include "definition/EntryReading.h"
#include "definition/IniNames.h"
#include "definition/WriterSizes.h"
#include "inifile/IniDocument.h"
#include "inifile/IniTexts.h"

namespace colvane {

IniWriteError::IniWriteError(const std::string& fileName, std::string cause)
    : std::runtime_error("Unable to write to " + fileName), fileName_(fileName), cause_(std::move(cause)) {}

IniKeyError::IniKeyError(std::size_t line, std::string reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + reason + "; the INI reader could never find it again"),
      line_(line),
      reason_(std::move(reason) + "; the INI reader could never find it again") {}

IniConversionError::IniConversionError(const ConversionError& error, bool rowsKept)
    : ConversionError(error.text(), error.line()), rowsKept_(rowsKept) {}

namespace {
std::string MemoryMessage(const std::string& definition, std::size_t line, std::uint64_t entries) {
    return definition + ": row " + std::to_string(line) + " writes " + std::to_string(entries) +
           " entries, more than memory holds";
}
}  // namespace

IniMemoryError::IniMemoryError(const std::string& definition, std::size_t line, std::uint64_t entries)
    : std::runtime_error(MemoryMessage(definition, line, entries)), line_(line), entries_(entries) {}

std::string IniMemoryError::MessageFor(const std::string& definition) const {
    return MemoryMessage(definition, line_, entries_);
}

namespace {

// One document for the whole pass, loaded at the first entry and saved at the end or when a
// conversion error stops the pass: the file then holds what saving after every row would have left.
class IniTarget {
public:
    IniTarget(WorkingState& form, const IniWriterOptions& options) : form_(form), options_(options) {}

    void Write(std::string_view section, std::string_view key, std::string_view value) {
        if (!loaded_) Load();
        if (!document_.WriteString(section, key, value))
            throw IniWriteError(form_.sIniFileName, document_.encoding() == IniEncoding::Utf8 ? "a name or value is not CP949 text, so it has no UTF-8 form" : "a name or value is not CP949 text, so it has no UTF-16 form");
    }

    // Whether any row reached the document.
    bool loaded() const { return loaded_; }

    void Save() {
        if (!loaded_) return;
        if (const std::optional<FileFailure> failure = document_.Save(form_.sIniFileName))
            throw IniWriteError(failure->file, failure->reason);
    }

private:
    void Load() {
        const std::string& fileName = form_.sIniFileName;
        if (fileName.empty()) throw IniWriteError(fileName, "no INI file name");
        if (const std::optional<FileFailure> failure = document_.Load(fileName))
            throw IniWriteError(failure->file, failure->reason);
        loaded_ = true;
        if (document_.links() > 1) {
            const std::string note = texts::IniLinksNote(document_.links());
            form_.AddUntimedLine(note);
            if (options_.notice) options_.notice(note);
        }
        if (document_.encoding() != IniEncoding::Cp949) {
            const std::string_view note =
                document_.encoding() == IniEncoding::Utf8 ? texts::kIniUtf8Note : texts::kIniUtf16Note;
            form_.AddUntimedLine(note);
            if (options_.notice) options_.notice(note);
        }
    }

    WorkingState& form_;
    const IniWriterOptions& options_;
    IniDocument document_;
    bool loaded_ = false;
};

// The entries of one row: for each element its default, comment and type name, under the
// row's section and its _EXPLAIN and _DIVISION companions.
class ElementWriter {
public:
    explicit ElementWriter(IniTarget& ini) : ini_(ini) {}

    void WriteRow(const DefinitionRow& row, const WriterSizes& sizes) {
        // Written, it would be added again on every run, and the file would grow.
        if (std::string reason = UnfindableKeyReason(row.Key); !reason.empty()) throw IniKeyError(row.line, std::move(reason));
        explainSection_.assign(row.Section).append("_EXPLAIN");
        divisionSection_.assign(row.Section).append("_DIVISION");
        // Section by section rather than element by element: the file comes out the same, since a
        // row's three sections differ and each gets its keys in element order, and each section
        // is then looked up once for the run of its writes.
        for (const Part part : {Part::Default, Part::Explain, Part::Type}) {
            switch (WriterShape(sizes.dim1, sizes.dim2)) {
                case Shape::Scalar:
                    Write(row, part, "");
                    break;
                case Shape::OneDimensional:
                    for (std::int32_t i = 0; i < sizes.dim1; ++i) Write(row, part, Suffix(i, 0, false));
                    break;
                case Shape::TwoDimensional:
                    for (std::int32_t i = 0; i < sizes.dim1; ++i) {
                        for (std::int32_t j = 0; j < sizes.dim2; ++j) Write(row, part, Suffix(i, j, true));
                    }
                    break;
            }
        }
    }

    // The entries a row writes, three for each element.
    static std::uint64_t EntriesOf(const WriterSizes& sizes) {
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

    void Write(const DefinitionRow& row, Part part, std::string_view suffix) {
        key_.assign(row.Key).append(suffix);
        switch (part) {
            case Part::Default:
                ini_.Write(row.Section, key_, row.Default);
                break;
            case Part::Explain:
                explain_.assign(row.Explain).append(suffix);
                ini_.Write(explainSection_, key_, explain_);
                break;
            case Part::Type:
                ini_.Write(divisionSection_, key_, row.Type);
                break;
        }
    }

    // "_<i>" or "_<i>_<j>" into a reused buffer, without a string per part.
    std::string_view Suffix(std::int32_t i, std::int32_t j, bool two) {
        char digits[16];
        suffix_.assign(1, '_');
        suffix_.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, i).ptr - digits));
        if (two) {
            suffix_.push_back('_');
            suffix_.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, j).ptr - digits));
        }
        return suffix_;
    }

    IniTarget& ini_;
    std::string explainSection_, divisionSection_, suffix_, key_, explain_;
};

}  // namespace

int WriteIniFile(WorkingState& form, DefinitionStream& definition, const IniWriterOptions& options) {
    IniTarget ini(form, options);
    WriterSizes sizes;
    ReaderHooks hooks;
    sizes.Follow(hooks);
    if (options.bytePause.count() > 0) {
        if (options.pause) {
            hooks.byte = [&options] { options.pause(options.bytePause); };
        } else {
            hooks.byte = [pause = options.bytePause] { std::this_thread::sleep_for(pause); };
        }
    }
    ElementWriter element(ini);
    const auto writeRow = [&](const DefinitionRow& row) {
        if (options.stop != nullptr && options.stop->load(std::memory_order_relaxed)) throw IniPassStopped();
        try {
            element.WriteRow(row, sizes);
        } catch (const std::bad_alloc&) {
            throw IniMemoryError(form.sCsvFileName, row.line, ElementWriter::EntriesOf(sizes));
        }
        if (options.progress) options.progress(definition.Position(), definition.Size());
    };

    try {
        ReadDefinitionRows(definition, writeRow, hooks);
    } catch (const ConversionError& error) {
        // The one failure that keeps the rows before it, as saving after every row would have.
        // Any other failure leaves the file as it was.
        ini.Save();
        throw IniConversionError(error, ini.loaded());
    }
    ini.Save();
    form.AddLogLine(texts::kIniFileDone);
    return 1;
}

}  // namespace colvane
