/*
 * Takes the program from its arguments to the end of its message loop. The display check and the
 * argument reading only return results and show nothing themselves, leaving it to the caller to
 * print or exit. RunColvane then owns the main form for the length of the loop and turns an
 * escaping exception into an error box.
 */
#include "ui/Application.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <exception>

#include "ui/DisplayText.h"
#include "ui/FormDialogs.h"
#include "ui/frmMain.h"

namespace colvane {

const char* const kColvaneUsage = "usage: colvane [OPTION]... [DEFINITION.csv]";
const char* const kColvaneHelp =
    "usage: colvane [OPTION]... [DEFINITION.csv]\n"
    "Opens the Colvane window; DEFINITION.csv, when given, is loaded as File Load loads it.\n"
    "\n"
    "  -h, --help      print this help and exit\n"
    "  -V, --version   print the version and exit\n"
    "\n"
    "Qt's own options (such as -platform and -display) are taken as well.\n"
    "colvane-gen writes the same files from the command line (colvane-gen --help).";

// No value means the start may go on. The tests run from the environment alone to the costlier
// connection attempt, which is made only when DISPLAY has a value.
std::optional<std::string> MissingDisplay(const std::function<const char*(const char*)>& lookup,
                                          const std::function<bool(const std::string&)>& xAnswers) {
#if (defined(__linux__) || defined(__unix__)) && !defined(__APPLE__)
    // Treats an unset variable and an empty one alike.
    const auto value = [&lookup](const char* name) {
        const char* text = lookup(name);
        return std::string(text != nullptr ? text : "");
    };
    const auto noDisplay = [](const std::string& why) {
        return "colvane: no display available (" + why +
               "); use colvane-gen for the command line (colvane-gen --help)";
    };
    // Matches a prefix, so "xcb" with parameters after it counts as X11 too. With "offscreen" the
    // check ends here; with "xcb" DISPLAY is needed even on a Wayland session.
    const std::string platform = value("QT_QPA_PLATFORM");
    // Another platform is Qt's to report; on a Wayland session Qt may not need X11 at all.
    if (!platform.empty() && platform.rfind("xcb", 0) != 0) return std::nullopt;
    if (platform.empty() && !value("WAYLAND_DISPLAY").empty()) return std::nullopt;
    const std::string display = value("DISPLAY");
    if (display.empty()) return noDisplay("DISPLAY is not set");
    if (!xAnswers(display)) return noDisplay("cannot connect to the X display " + display);
#else
    (void)lookup;
    (void)xAnswers;
#endif
    return std::nullopt;
}

StartArguments ReadStartArguments(const QStringList& arguments) {
    StartArguments start;
    // Help and version count only as the sole argument: "--help a.csv" has two and ends as a usage
    // error.
    if (arguments.size() == 1 && (arguments[0] == QLatin1String("-h") || arguments[0] == QLatin1String("--help"))) {
        start.help = true;
    } else if (arguments.size() == 1 &&
               (arguments[0] == QLatin1String("-V") || arguments[0] == QLatin1String("--version"))) {
        start.version = true;
    } else if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0].startsWith(QLatin1Char('-')))) {
        start.usage = true;
    } else if (arguments.size() == 1) {
        start.definition = arguments[0];
    }
    return start;
}

int RunColvane(QApplication& application, const std::optional<QString>& definition,
               const std::function<void()>& beforeLoop) {
    try {
        // Closing the main form ends the loop; so does Exit, whose code the entry ignores.
        application.setQuitOnLastWindowClosed(true);
        // The form lives on this stack frame, so frm_Main is valid only inside the try block and
        // is reset on every way out.
        Tfrm_Main form;
        frm_Main = &form;
        form.show();
        if (definition) {
            // As the open dialog returns it: a full path, whose folder the next File Load opens.
            form.LoadDefinition(QFileInfo(*definition).absoluteFilePath());
        }
        // Runs after any definition has been loaded, so the callback sees the form filled.
        if (beforeLoop) beforeLoop();
        QApplication::exec();
        frm_Main = nullptr;
    } catch (const std::exception& error) {
        frm_Main = nullptr;
        // The exception's text is taken as CP949 bytes. The form is already destroyed here, so the
        // box has no parent.
        ShowStandardError(nullptr, FromCp949(error.what()));
    } catch (...) {
        frm_Main = nullptr;
        ShowStandardError(nullptr, QString());
    }
    return 0;
}

}  // namespace colvane
