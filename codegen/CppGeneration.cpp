#include "codegen/CppGeneration.h"

#include <stdexcept>

namespace colvane {
CppGenerationOutcome RunCppGeneration(WorkingState&) { throw std::logic_error("not implemented"); }
}  // namespace colvane
