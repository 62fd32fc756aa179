#pragma once
// The main form's behaviour, shared by the Qt and the Win32 window: the working state, the
// handlers of the five commands and three choices, busy and dropped clicks, and the questions
// on Exit and close. No toolkit: it drives a FormView. Every handler runs through one guard
// that shows an escaping error in the standard error box. Cpp Gen and Ini Gen run on a worker
// thread, which owns the working state until the run's end reaches the window's thread.
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Failure.h"
#include "ui/form/CommandWorker.h"
#include "ui/form/FormState.h"
#include "ui/form/FormView.h"

namespace colvane {

class FormController : public WorkingState {
public:
    // Reads the remembered template choice from choices, when given, and writes each new one.
    // Construct on the window's thread.
    FormController(FormView& view, StoredChoices* choices);
    ~FormController() override;
    FormController(const FormController&) = delete;
    FormController& operator=(const FormController&) = delete;

    // The form's create event: shows the start state.
    void FormCreate();
    // The radio groups' item indexes, as the user picked them.
    void ToolChosen(int index);
    void IniFunctionChosen(int index);
    void TemplatesChosen(int index);
    // The five buttons; during a run all but Exit are dropped, never queued.
    void FileLoadClicked();
    void SaveAsClicked();
    void CppGenClicked();
    void IniGenClicked();
    void ExitClicked();
    // The close box: true when the window may close now; during a run it asks or waits.
    bool CloseRequested();

    // File Load's steps after the open dialog, for a chosen full path (also the program's argument).
    void LoadDefinition(const std::string& path);

    bool CommandRunning() const { return worker_.Running(); }
    // The INI writer's pause after each data byte: 3 ms in the window.
    void SetIniBytePause(std::chrono::milliseconds pause) { iniBytePause_ = pause; }
    std::chrono::milliseconds IniBytePause() const { return iniBytePause_; }
    // Where the next open and save dialogs start (empty: the current folder).
    const std::string& OpenFolder() const { return openFolder_; }
    std::string SaveFolder() const;

    // Called on the window's thread once a run has ended and the form has its input back.
    std::function<void()> onCommandEnded;

protected:
    // Any thread: the worker's lines reach the view on the window's thread, in order.
    void OnLogLine(std::string_view line) override;

private:
    enum class Quit { None, Close, Exit };

    void Guarded(const std::function<void()>& command);
    void ShowFailure(const Failure& failure);
    void Warn(std::string_view text) { view_.Warn(text, {}); }
    void LoadCsvFile();
    void SelectSaveLocation();
    void UpdateClassNameBox();
    void UpdateToolSelectView();
    void RunCppGen();
    void RunIniGen();
    // Hands job to the worker; after (its warnings) and the end run on the window's thread,
    // which gives the focus back to the command's button. Ini Gen may be stopped. The job's
    // failure shows in the error box once the command has ended.
    void StartRun(FormCommand command, std::function<Result<void>()> job, std::function<void()> after);
    void FinishRun(FormCommand command, const std::function<void()>& after, const std::optional<Failure>& failed,
                   std::exception_ptr error);
    void SetCommandInput(bool enabled);
    void QuitDuringRun(Quit way);
    void QuitNow(Quit way);
    // The precondition tests of the two commands: false after the warning and its untimed lines.
    bool DefinitionLoaded();
    bool SaveLocationChosen(std::string_view errorLine);

    FormView& view_;
    StoredChoices* choices_;
    std::thread::id windowThread_;
    std::string loadedName_;  // what the load and save labels show; the commands test them
    std::string saveNames_;
    std::string openFolder_;
    std::string saveFolder_;
    std::chrono::milliseconds iniBytePause_{3};
    bool runStoppable_ = false;
    bool asking_ = false;
    bool runEndedWhileAsking_ = false;
    Quit quitAfterRun_ = Quit::None;
    CommandWorker worker_;
};

// Text with %1, %2, ... replaced by the arguments, in one pass (an argument's own "%2" stays).
std::string FillMessage(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace colvane
