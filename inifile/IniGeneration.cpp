#include "inifile/IniGeneration.h"

#include "definition/DefinitionStream.h"
#include "inifile/IniFileWriter.h"
#include "inifile/IniTexts.h"

namespace colvane {

IniGenerationOutcome RunIniGeneration(WorkingState& form, const IniWriterOptions& options) {
    IniGenerationOutcome outcome;
    DefinitionStream definition;
    if (!definition.Open(form.sCsvFileName)) {
        form.AddLogLine(texts::kIniCsvOpenFailed);
        outcome.openFailure = definition.failure();
        return outcome;
    }
    const int result = WriteIniFile(form, definition, options);
    outcome.written = result == 1;
    form.AddLogLine(JoinedLine(form.sLastClassName, outcome.written ? texts::kIniWritten : texts::kIniNotWritten));
    return outcome;
}

}  // namespace colvane
