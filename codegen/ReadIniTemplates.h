#pragma once
// The lines of the generated ReadIni method: head, one entry per shape and type group, tail.
#include "codegen/MethodTemplates.h"

namespace colvane {

const MethodTemplates& ReadIniTemplates();

}  // namespace colvane
