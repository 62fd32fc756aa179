#include "ui/Application.h"

#include <QApplication>
#include <exception>

#include "ui/DisplayText.h"
#include "ui/FormDialogs.h"
#include "ui/frmMain.h"

namespace colvane {

std::optional<std::string> MissingDisplay(const std::function<const char*(const char*)>& lookup) {
#if defined(__linux__) || defined(__unix__)
#if !defined(__APPLE__)
    const auto set = [&lookup](const char* name) {
        const char* value = lookup(name);
        return value != nullptr && *value != '\0';
    };
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return std::nullopt;
    return std::string(
        "colvane: no display available (DISPLAY is not set); use colvane-gen for the command line "
        "(colvane-gen --help)");
#endif
#endif
    (void)lookup;
    return std::nullopt;
}

int RunColvane(QApplication& application, const std::function<void()>& beforeLoop) {
    try {
        // Closing the main form ends the loop; so does Exit, whose code the entry ignores.
        application.setQuitOnLastWindowClosed(true);
        Tfrm_Main form;
        frm_Main = &form;
        form.show();
        if (beforeLoop) beforeLoop();
        QApplication::exec();
        frm_Main = nullptr;
    } catch (const std::exception& error) {
        frm_Main = nullptr;
        ShowStandardError(nullptr, FromCp949(error.what()));
    } catch (...) {
        frm_Main = nullptr;
        ShowStandardError(nullptr, QString());
    }
    return 0;
}

}  // namespace colvane
