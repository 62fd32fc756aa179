#include "codegen/HeaderGenerator.h"

#include <stdexcept>

namespace colvane {
bool WriteHeaderPrologue(WorkingState&, std::string, OutputWriter&) { throw std::logic_error("not implemented"); }
int WriteHeaderMembers(WorkingState&, std::string, DefinitionStream&, OutputWriter&) { throw std::logic_error("not implemented"); }
void WriteBanner(const WorkingState&, const std::string&, OutputWriter&, bool) { throw std::logic_error("not implemented"); }
}  // namespace colvane
