#pragma once
// Ini Gen after its start line, pause and precondition: opens the definition, runs the INI
// file writer and logs the result line. Errors raised by the writer propagate to the caller.
#include <optional>
#include <string>

#include "inifile/IniFileWriter.h"
#include "platform/FileFailure.h"
#include "state/WorkingState.h"

namespace colvane {

struct IniGenerationOutcome {
    bool written = false;                 // the writer returned 1
    std::optional<FileFailure> openFailure;  // the definition could not be opened; nothing written
};

IniGenerationOutcome RunIniGeneration(WorkingState& form, const IniWriterOptions& options);

}  // namespace colvane
