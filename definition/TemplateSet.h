#pragma once
// The generated-class templates: classic as the window has always written them, or mended,
// which changes only the lines that kept the class from compiling or from reading back.
#include <cstdint>

namespace colvane {

enum class TemplateSet : std::uint8_t { Classic, Mended };

}  // namespace colvane
