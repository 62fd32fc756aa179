#pragma once
// Whether an X server answers at a display name, asked through libxcb as Qt's xcb plugin
// would ask before it aborts. True when libxcb cannot be loaded (Qt then reports that itself),
// and always true where the window needs no X server (Windows).
#include <string>

namespace colvane {

bool XDisplayAnswers(const std::string& display);

}  // namespace colvane
