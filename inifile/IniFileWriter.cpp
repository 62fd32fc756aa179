#include "inifile/IniFileWriter.h"

namespace colvane {
IniWriteError::IniWriteError(const std::string& fileName, std::string cause)
    : std::runtime_error("Unable to write to " + fileName), fileName_(fileName), cause_(std::move(cause)) {}
int WriteIniFile(WorkingState&, DefinitionStream&, const IniWriterOptions&) { throw std::logic_error("not implemented"); }
}  // namespace colvane
