#pragma once
// The program entry's steps, kept apart from main() so tests can run them.
#include <functional>
#include <optional>
#include <string>

class QApplication;

namespace colvane {

// Why no window can be shown, or nothing when a display (or a Qt platform) is named.
// Reads the environment through lookup; on Windows and macOS there is always a display.
std::optional<std::string> MissingDisplay(const std::function<const char*(const char*)>& lookup);

// Creates frm_Main, runs the message loop and returns 0 whatever the loop returns; an error
// escaping is shown in the standard error box. beforeLoop runs once the form is shown.
int RunColvane(QApplication& application, const std::function<void()>& beforeLoop = {});

}  // namespace colvane
