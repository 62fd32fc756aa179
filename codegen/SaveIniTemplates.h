#pragma once
// The lines of the generated SaveIni method: head, one entry per shape and type group, tail.
#include "codegen/MethodTemplates.h"

namespace colvane {

const MethodTemplates& SaveIniTemplates();

}  // namespace colvane
