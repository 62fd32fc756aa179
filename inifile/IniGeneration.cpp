#include "inifile/IniGeneration.h"

#include <stdexcept>

namespace colvane {
IniGenerationOutcome RunIniGeneration(WorkingState&, std::chrono::milliseconds) { throw std::logic_error("not implemented"); }
}  // namespace colvane
