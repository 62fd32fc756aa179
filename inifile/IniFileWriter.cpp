#include "inifile/IniFileWriter.h"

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

    void Write(std::string_view section, std::string_view key, std::string_view value) {
        if (!loaded_) {
            std::string error;
            if (fileName_.empty()) throw IniWriteError(fileName_, "no INI file name");
            if (!document_.Load(fileName_, error)) throw IniWriteError(fileName_, error);
            loaded_ = true;
        }
        document_.WriteString(section, key, value);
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

void WriteElement(IniTarget& ini, const DefinitionRow& row, const std::string& explainSection,
                  const std::string& divisionSection, const std::string& suffix) {
    const std::string key = row.Key + suffix;
    ini.Write(row.Section, key, row.Default);
    ini.Write(explainSection, key, row.Explain + suffix);
    ini.Write(divisionSection, key, row.Type);
}

}  // namespace

int WriteIniFile(WorkingState& form, DefinitionStream& definition, const IniWriterOptions& options) {
    IniTarget ini(form.sIniFileName);
    std::int32_t dim1 = 0;
    std::int32_t dim2 = 0;

    ReaderHooks hooks;
    // Converted at the comma after the cell, so a bad size stops the pass even in a line that never becomes a row.
    hooks.cell = [&](int cell, std::string_view text) {
        if (cell == 4) dim1 = ConvertToInt(text);
        if (cell == 5) dim2 = ConvertToInt(text);
    };
    if (options.bytePause.count() > 0) {
        if (options.pause) {
            hooks.byte = [&options] { options.pause(options.bytePause); };
        } else {
            hooks.byte = [pause = options.bytePause] { std::this_thread::sleep_for(pause); };
        }
    }
    const auto writeRow = [&](const DefinitionRow& row) {
        const std::string explainSection = row.Section + "_EXPLAIN";
        const std::string divisionSection = row.Section + "_DIVISION";
        switch (WriterShape(dim1, dim2)) {
            case Shape::Scalar:
                WriteElement(ini, row, explainSection, divisionSection, "");
                break;
            case Shape::OneDimensional:
                for (std::int32_t i = 0; i < dim1; ++i) {
                    WriteElement(ini, row, explainSection, divisionSection, "_" + std::to_string(i));
                }
                break;
            case Shape::TwoDimensional:
                for (std::int32_t i = 0; i < dim1; ++i) {
                    for (std::int32_t j = 0; j < dim2; ++j) {
                        WriteElement(ini, row, explainSection, divisionSection,
                                     "_" + std::to_string(i) + "_" + std::to_string(j));
                    }
                }
                break;
        }
    };

    try {
        ReadDefinitionRows(definition, writeRow, hooks);
    } catch (const ConversionError&) {
        ini.Save();
        throw;
    }
    ini.Save();
    form.AddLogLine(texts::kIniFileDone);
    return 1;
}

}  // namespace colvane
