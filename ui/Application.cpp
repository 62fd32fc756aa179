/*
 * Decides whether a window can be shown, sorts the command line, and runs the main form until its
 * message loop ends. ReadStartArguments needs no QApplication, and the platform it finds has the
 * form MissingDisplay takes, so both can run before Qt starts. MissingDisplay reaches the
 * environment and the X server only through its two callbacks. RunColvane needs the application
 * object to exist and shares the form with other code through the global frm_Main.
 */
#include "ui/Application.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <iterator>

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

std::optional<std::string> MissingDisplay(const std::function<const char*(const char*)>& lookup,
                                          const std::function<bool(const std::string&)>& xAnswers,
                                          const std::optional<std::string>& platformOption) {
#if (defined(__linux__) || defined(__unix__)) && !defined(__APPLE__)
    const auto value = [&lookup](const char* name) {
        const char* text = lookup(name);
        return std::string(text != nullptr ? text : "");
    };
    const auto noDisplay = [](const std::string& why) {
        return "colvane: no display available (" + why +
               "); use colvane-gen for the command line (colvane-gen --help)";
    };
    // The option replaces the variable even when it is empty. A value that starts with xcb goes on
    // to the X checks, also in a Wayland session; with no platform named, a non-empty
    // WAYLAND_DISPLAY ends them early.
    const std::string platform = platformOption.value_or(value("QT_QPA_PLATFORM"));
    // Another platform is Qt's to report; on a Wayland session Qt may not need X11 at all.
    if (!platform.empty() && platform.rfind("xcb", 0) != 0) return std::nullopt;
    if (platform.empty() && !value("WAYLAND_DISPLAY").empty()) return std::nullopt;
    const std::string display = value("DISPLAY");
    // Settled before the probe, so xAnswers is called only with a non-empty name.
    if (display.empty()) return noDisplay("DISPLAY is not set");
    if (!xAnswers(display)) return noDisplay("cannot connect to the X display " + display);
#else
    (void)lookup;
    (void)xAnswers;
    (void)platformOption;
#endif
    return std::nullopt;
}

namespace {

// Qt's own options (QGuiApplication's and QApplication's), which it takes from the arguments
// when it starts: those that take the next argument, and those that stand alone. Qt reads them
// with one dash or two.
const char* const kQtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                           "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                           "display", "geometry", "style", "stylesheet", "title", "name",
                                           "visual", "ncols", "cmap"};
const char* const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

}  // namespace

StartArguments ReadStartArguments(const QStringList& arguments) {
    StartArguments start;
    // Only the first problem is kept, and reading goes on after it so that a later --help can
    // still win.
    const auto refuse = [&start](const QString& problem) {
        if (start.usage) return;
        start.usage = true;
        start.problem = problem.toStdString();
    };
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone dash is not an option and counts as a definition, as does everything after --.
        if (!optionsEnd && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            if (argument == QLatin1String("--")) {
                optionsEnd = true;
                continue;
            }
            if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
                start.help = true;
                continue;
            }
            if (argument == QLatin1String("-V") || argument == QLatin1String("--version")) {
                start.version = true;
                continue;
            }
            const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
            if (name.startsWith(QLatin1String("qmljsdebugger="))) continue;
            const auto named = [&name](const char* option) { return name == QLatin1String(option); };
            if (std::any_of(std::begin(kQtFlags), std::end(kQtFlags), named)) continue;
            if (std::any_of(std::begin(kQtOptionsWithValue), std::end(kQtOptionsWithValue), named)) {
                if (i + 1 >= arguments.size()) {
                    refuse(QStringLiteral("option '%1' requires an argument").arg(argument));
                    continue;
                }
                // The value is stepped over without being read as an option, so in -style -h the
                // -h does not ask for help. A repeated -platform keeps the last value.
                ++i;
                if (name == QLatin1String("platform")) start.platform = arguments[i].toStdString();
                continue;
            }
            refuse(QStringLiteral("unrecognized option '%1'").arg(argument));
            continue;
        }
        if (start.definition) refuse(QStringLiteral("one definition at a time: '%1' as well").arg(argument));
        else start.definition = argument;
    }
    // Done after the loop because the order of the arguments must not matter: a bad option before
    // or after --help leaves no problem behind. The platform is kept.
    if (start.help || start.version) {
        start.usage = false;
        start.problem.clear();
        start.definition.reset();
    }
    // A refused command line hands back no definition, even if one was read before the problem.
    if (start.usage) start.definition.reset();
    return start;
}

int RunColvane(QApplication& application, const std::optional<QString>& definition,
               const std::function<void()>& beforeLoop) {
    try {
        // Closing the main form ends the loop; so does Exit, whose code the entry ignores.
        application.setQuitOnLastWindowClosed(true);
        // The form lives in this block, so frm_Main is valid only until the block is left, and
        // each way out resets it.
        Tfrm_Main form;
        frm_Main = &form;
        form.show();
        if (definition) {
            // As the open dialog returns it: a full path, whose folder the next File Load opens.
            form.LoadDefinition(QFileInfo(*definition).absoluteFilePath());
        }
        // Comes after the load, so the callback runs with that step done; an exception from it is
        // handled below.
        if (beforeLoop) beforeLoop();
        QApplication::exec();
        frm_Main = nullptr;
    } catch (const std::exception& error) {
        // Unwinding has already destroyed the form here, so the pointer is cleared before the
        // error box opens.
        frm_Main = nullptr;
        ShowStandardError(nullptr, FromCp949(error.what()));
    } catch (...) {
        frm_Main = nullptr;
        ShowStandardError(nullptr, QString());
    }
    return 0;
}

}  // namespace colvane
