#include "inifile/IniFileWriter.h"

#include <charconv>
#include <string_view>
#include <thread>

#include "definition/DefinitionRow.h"
#include "definition/EntryReading.h"
#include "definition/IntegerConversion.h"
#include "inifile/IniDocument.h"
#include "inifile/IniTexts.h"

namespace colvane {

IniWriteError::IniWriteError(const std::string& fileName, std::string cause)
    : std::runtime_error("Unable to write to " + fileName), fileName_(fileName), cause_(std::move(cause)) {}

namespace {

// One document for the whole pass, loaded at the first entry and saved at the end or when an
// error stops the pass: the file then holds what saving after every row would have left.
class IniTarget {
public:
    explicit IniTarget(std::string fileName) : fileName_(std::move(fileName)) {}

    void Write(const IniDocument::Name& section, IniDocument::SectionCache& cache, const IniDocument::Name& key,
               std::string_view value) {
        if (!loaded_) {
            std::string error;
            if (fileName_.empty()) throw IniWriteError(fileName_, "no INI file name");
            if (!document_.Load(fileName_, error)) throw IniWriteError(fileName_, error);
            loaded_ = true;
        }
        document_.WriteString(section, cache, key, value);
    }

    void Save() {
        std::string error;
        if (loaded_ && !document_.Save(fileName_, error)) throw IniWriteError(fileName_, error);
    }

private:
    std::string fileName_;
    IniDocument document_;
    bool loaded_ = false;
};

// The three sections of a row, each looked up once for all of its elements.
struct RowSections {
    RowSections(const DefinitionRow& row, std::string& explain, std::string& division)
        : main(row.Section), explainName(Named(explain, row.Section, "_EXPLAIN")),
          divisionName(Named(division, row.Section, "_DIVISION")) {}
    static std::string_view Named(std::string& buffer, std::string_view section, std::string_view suffix) {
        buffer.assign(section);
        buffer.append(suffix);
        return buffer;
    }
    IniDocument::Name main;
    IniDocument::Name explainName;
    IniDocument::Name divisionName;
    IniDocument::SectionCache mainCache, explainCache, divisionCache;
};

class ElementWriter {
public:
    explicit ElementWriter(IniTarget& ini) : ini_(ini) {}

    void Write(const DefinitionRow& row, RowSections& sections, std::string_view suffix) {
        key_.assign(row.Key);
        key_.append(suffix);
        explain_.assign(row.Explain);
        explain_.append(suffix);
        const IniDocument::Name key(key_);  // one hash for the three writes
        ini_.Write(sections.main, sections.mainCache, key, row.Default);
        ini_.Write(sections.explainName, sections.explainCache, key, explain_);
        ini_.Write(sections.divisionName, sections.divisionCache, key, row.Type);
    }

    std::string explainSection, divisionSection, suffixBuffer;

private:
    IniTarget& ini_;
    std::string key_, explain_;
};

// "_<i>" or "_<i>_<j>" into a reused buffer, without a string per part.
std::string_view Suffix(std::string& buffer, std::int32_t i, std::int32_t j, bool two) {
    char digits[16];
    buffer.assign(1, '_');
    buffer.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, i).ptr - digits));
    if (two) {
        buffer.push_back('_');
        buffer.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, j).ptr - digits));
    }
    return buffer;
}

}  // namespace

int WriteIniFile(WorkingState& form, DefinitionStream& definition, const IniWriterOptions& options) {
    IniTarget ini(form.sIniFileName);
    ConvertedSizes sizes;
    ReaderHooks hooks;
    hooks.cell = [&sizes](int cell, std::string_view text) { sizes.OnCell(cell, text); };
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
        RowSections sections(row, element.explainSection, element.divisionSection);
        std::string& suffix = element.suffixBuffer;
        switch (WriterShape(sizes.dim1, sizes.dim2)) {
            case Shape::Scalar:
                element.Write(row, sections, "");
                break;
            case Shape::OneDimensional:
                for (std::int32_t i = 0; i < sizes.dim1; ++i) element.Write(row, sections, Suffix(suffix, i, 0, false));
                break;
            case Shape::TwoDimensional:
                for (std::int32_t i = 0; i < sizes.dim1; ++i) {
                    for (std::int32_t j = 0; j < sizes.dim2; ++j) element.Write(row, sections, Suffix(suffix, i, j, true));
                }
                break;
        }
        if (options.progress) options.progress(definition.Position(), definition.Size());
    };

    try {
        ReadDefinitionRows(definition, writeRow, hooks);
    } catch (const IniPassStopped&) {
        throw;  // a stop keeps the old file
    } catch (...) {
        // Whatever stopped the pass, the entries written before it stay in the file.
        ini.Save();
        throw;
    }
    ini.Save();
    form.AddLogLine(texts::kIniFileDone);
    return 1;
}

}  // namespace colvane
