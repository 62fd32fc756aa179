#include "codegen/SourcePrologue.h"

#include <stdexcept>

namespace colvane {
bool WriteSourcePrologue(WorkingState&, std::string, OutputWriter&) { throw std::logic_error("not implemented"); }
}  // namespace colvane
