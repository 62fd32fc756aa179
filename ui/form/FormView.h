#pragma once
// What the form controller asks of a window (the Qt one on Linux, the Win32 one on Windows):
// show what it is told, answer its dialogs and run calls on the window's thread. Paths are in
// the system's encoding, log lines and the class name CP949, messages UTF-8.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace colvane {

enum class FormCommand { FileLoad, SaveAs, CppGen, IniGen, Exit };

class FormView {
public:
    virtual ~FormView() = default;

    // The load labels, the save labels ("M.cpp / M.h") and the Class Name box.
    virtual void ShowLoadedFile(std::string_view folder, std::string_view name) = 0;
    virtual void ShowSaveLocation(std::string_view folder, std::string_view names) = 0;
    virtual void ShowClassName(std::string_view cp949) = 0;
    // Appends to the log monitor, which follows its newest line unless scrolled up.
    virtual void AppendLogLine(std::string_view cp949) = 0;
    // The three choices' items, as the controller holds them.
    virtual void ShowChoices(int tool, int iniFunction, int templates) = 0;
    virtual void ShowIniFunctionChoice(bool visible) = 0;
    // The radio groups as a whole.
    virtual void EnableChoices(bool enabled) = 0;
    // A button's picture and caption. A button that goes disabled with the focus leaves it to
    // the window itself, never to another button (Enter on Exit would quit).
    virtual void EnableCommand(FormCommand command, bool enabled) = 0;
    // After a command that disabled its button: the focus goes back to it.
    virtual void FocusCommand(FormCommand command) = 0;
    // Ini Gen's progress in thousandths; nothing hides the bar.
    virtual void ShowProgress(std::optional<int> permille) = 0;

    // The open dialog in folder (empty: the current folder) with an empty name box; nothing on cancel.
    virtual std::optional<std::string> ChooseOpenPath(const std::string& folder) = 0;
    // The save dialog proposing a bare name; the path as typed (possibly empty) or nothing on cancel.
    virtual std::optional<std::string> ChooseSavePath(const std::string& folder, std::string_view proposedCp949) = 0;
    // Warning icon, caption "Warning", one OK button; place, when not empty, names the file
    // and line at fault beneath the text.
    virtual void Warn(std::string_view text, std::string_view place) = 0;
    // The standard error box, with its place as for Warn.
    virtual void ShowError(std::string_view text, std::string_view place) = 0;
    // A yes-or-no question, No the default; true for yes.
    virtual bool Ask(std::string_view text) = 0;
    // Closes the question Ask is showing, as if answered no.
    virtual void DismissQuestion() = 0;

    // Any thread: runs call on the window's thread, after the calls posted before it.
    virtual void Post(std::function<void()> call) = 0;
    // Exit: end the message loop with code 1. Close: close the window, which ends the loop.
    virtual void QuitByExit() = 0;
    virtual void CloseWindow() = 0;
};

// Choices the window keeps between runs (QSettings on Linux, the registry on Windows).
class StoredChoices {
public:
    virtual ~StoredChoices() = default;
    virtual std::optional<std::string> Read(std::string_view name) const = 0;
    virtual void Write(std::string_view name, std::string_view value) = 0;
};

}  // namespace colvane
