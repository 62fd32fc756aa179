#include "codegen/IniMethods.h"

#include <stdexcept>

namespace colvane {
void WriteReadIniMethod(WorkingState&, std::string, DefinitionStream&, OutputWriter&) { throw std::logic_error("not implemented"); }
void WriteSaveIniMethod(WorkingState&, std::string, DefinitionStream&, OutputWriter&) { throw std::logic_error("not implemented"); }
int WriteIniMethods(WorkingState&, std::string, DefinitionStream&, OutputWriter&) { throw std::logic_error("not implemented"); }
}  // namespace colvane
