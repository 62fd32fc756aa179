#pragma once
// The program entry's steps, kept apart from main() so tests can run them.
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

class QApplication;

namespace colvane {

// Why no window can be shown, or nothing when one can. Reads the environment through lookup;
// when Qt would use X11, xAnswers(display) tells whether that X server can be reached, since
// Qt aborts when it cannot. On Windows and macOS there is always a display.
// platform, when given (Qt's -platform option), stands for QT_QPA_PLATFORM.
std::optional<std::string> MissingDisplay(const std::function<const char*(const char*)>& lookup,
                                          const std::function<bool(const std::string&)>& xAnswers,
                                          const std::optional<std::string>& platform = {});

// The program's arguments, Qt's own among them (-platform NAME, -style NAME, ...), read once
// before anything needs a display: nothing to start the window with no definition, one
// definition file to load at start. Help and the version win wherever they stand; an unknown
// option or a second definition is a usage error, named in problem.
struct StartArguments {
    std::optional<QString> definition;
    std::optional<std::string> platform;  // -platform's value
    bool help = false;    // -h or --help
    bool version = false; // -V or --version
    bool usage = false;   // not understood: print problem and the usage line and fail
    std::string problem;
};
StartArguments ReadStartArguments(const QStringList& arguments);
// "usage: colvane [OPTION]... [DEFINITION.csv]"
extern const char* const kColvaneUsage;
// The usage line, then what the argument and each option do.
extern const char* const kColvaneHelp;

// Creates frm_Main, loads the definition as File Load would, runs the message loop and returns
// 0 whatever the loop returns; an error escaping is shown in the standard error box.
// beforeLoop runs once the form is shown.
int RunColvane(QApplication& application, const std::optional<QString>& definition = {},
               const std::function<void()>& beforeLoop = {});

}  // namespace colvane
