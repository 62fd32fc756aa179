#include "platform/XDisplayProbe.h"

namespace colvane {

// The window draws through the system itself here; there is no display to ask.
bool XDisplayAnswers(const std::string&) { return true; }

}  // namespace colvane
