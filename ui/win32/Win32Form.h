#pragma once
// The main form frm_Main as a native Win32 window: the controls of the form's layout table,
// drawn with user32, gdi32 and comctl32 and scaled to the window's DPI, and the view the form
// controller drives.
// Keyboard: Tab through the five buttons and the choices, Enter or Space on a button, Ctrl+O,
// Ctrl+S, Ctrl+G, Ctrl+I and Ctrl+Q for the five commands.
#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ui/form/FormController.h"
#include "ui/form/FormLayout.h"

namespace colvane::win32 {

class Win32Form : public FormView {
public:
    explicit Win32Form(HINSTANCE instance);
    ~Win32Form() override;
    Win32Form(const Win32Form&) = delete;
    Win32Form& operator=(const Win32Form&) = delete;

    // Creates and shows the window; false when the system refused it.
    bool Create(int show);
    // Loads a definition named on the command line, as File Load would.
    void LoadFromCommandLine(const std::wstring& path);
    // The message loop, with the shortcuts and the dialog keys; returns when it ends.
    int Run();

    FormController& Controller() { return *controller_; }
    HWND Handle() const { return window_; }

    void ShowLoadedFile(std::string_view folder, std::string_view name) override;
    void ShowSaveLocation(std::string_view folder, std::string_view names) override;
    void ShowClassName(std::string_view cp949) override;
    void AppendLogLine(std::string_view cp949) override;
    void ShowChoices(int tool, int iniFunction, int templates) override;
    void ShowIniFunctionChoice(bool visible) override;
    void EnableChoices(bool enabled) override;
    void EnableCommand(FormCommand command, bool enabled) override;
    void FocusCommand(FormCommand command) override;
    void ShowProgress(std::optional<int> permille) override;
    std::optional<std::string> ChooseOpenPath(const std::string& folder) override;
    std::optional<std::string> ChooseSavePath(const std::string& folder, std::string_view proposedCp949) override;
    void Warn(std::string_view text, std::string_view place) override;
    void ShowError(std::string_view text, std::string_view place) override;
    bool Ask(std::string_view text) override;
    void DismissQuestion() override;
    void Post(std::function<void()> call) override;
    void QuitByExit() override;
    void CloseWindow() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void BuildControls();
    // The layout's places and sizes at the window's DPI.
    int Px(int pixels) const;
    RECT Scaled(layout::Rect place) const;
    void MakeScaledResources();
    void PlaceControls();
    void InvalidateChoice(layout::Choice choice);
    int LogExtent() const;
    void Paint();
    void DrawButton(const DRAWITEMSTRUCT& item);
    HBRUSH ColourOf(HWND control, HDC dc);
    void Command(int id);
    void RunPosted();

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HACCEL shortcuts_ = nullptr;
    UINT dpi_ = 96;
    std::atomic<HWND> postTarget_{nullptr};  // the window while it exists; read by the worker
    bool asking_ = false;
    HWND lastFocus_ = nullptr;  // the control that had the focus when the window was left
    bool iniFunctionVisible_ = true;
    bool choicesEnabled_ = false;
    std::unique_ptr<FormController> controller_;
    std::unique_ptr<StoredChoices> choices_;

    std::mutex postedLock_;
    std::deque<std::function<void()>> posted_;

    struct Resources;
    std::unique_ptr<Resources> r_;
};

}  // namespace colvane::win32
