#pragma once
// The main form frm_Main: its controls, the working state and the command handlers. Every
// published handler runs through one guard that shows an escaping error in the standard
// error box; dialogs go through FormDialogs so tests can script them. Cpp Gen and Ini Gen run
// on a worker thread, which owns the working state until commandEnded; meanwhile the command
// buttons and radio groups take no input, and a close or Exit asks before it stops Ini Gen.
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/Failure.h"
#include "ui/FormState.h"
#include "ui/ClickLabel.h"
#include "ui/CommandWorker.h"
#include "ui/FormDialogs.h"
#include "ui/RadioGroup.h"

class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;

namespace colvane {

class Tfrm_Main : public QWidget, public WorkingState {
    Q_OBJECT
public:
    explicit Tfrm_Main(QWidget* owner = nullptr);
    ~Tfrm_Main() override;

    QFileDialog* OpenDialog;
    QFileDialog* SaveDialog;
    QLabel* Label9;
    QFrame* pnlFileLoad;
    ClickLabel* imgFileLoad;
    ClickLabel* lblFileLoad;
    QFrame* pnlSaveAs;
    ClickLabel* imgSaveAs;
    ClickLabel* lblSaveAs;
    QFrame* pnlCppGen;
    ClickLabel* imgCppGen;
    ClickLabel* lblCppGen;
    QFrame* pnlIniGen;
    ClickLabel* imgIniGen;
    ClickLabel* lblIniGen;
    QFrame* pnlExit;
    ClickLabel* imgExit;
    ClickLabel* lblExit;
    QFrame* Panel1;
    QListWidget* lst_Status;
    QLabel* Label8;
    QFrame* Panel2;
    QFrame* Panel3;
    QLabel* Label7;
    RadioGroup* rgbToolSelect;
    RadioGroup* rgb_VCL;
    QLabel* Label2;
    QLineEdit* edt_SaveFile;
    QLabel* Label4;
    QLabel* lbl_SaveDir;
    QLabel* Label6;
    QLabel* lbl_SaveFileName;
    QLabel* Label5;
    QLabel* Label3;
    QLabel* lbl_LoadDir;
    QLabel* Label1;
    QLabel* lbl_LoadFileName;
    // How much of the definition Ini Gen has written; shown only while it runs.
    QProgressBar* prg_IniGen;

    // The published handlers.
    void FormCreate(QObject* sender);
    void rgb_VCLClick(QObject* sender);
    void rgbToolSelectClick(QObject* sender);
    void imgFileLoadClick(QObject* sender);
    void imgSaveAsClick(QObject* sender);
    void imgCppGenClick(QObject* sender);
    void imgIniGenClick(QObject* sender);
    void imgExitClick(QObject* sender);

    void LoadCsvFile();
    // File Load's steps after the open dialog, for a chosen path (also the program's argument).
    void LoadDefinition(const QString& chosen);
    void SelectSaveLocation();
    void UpdateClassNameBox();
    void UpdateToolSelectView();

    // Replaces the real dialogs; the form owns them.
    void SetDialogs(std::unique_ptr<FormDialogs> dialogs);
    FormDialogs& Dialogs() { return *dialogs_; }

    // The INI writer's pause after each data byte: 3 ms in the window.
    void SetIniBytePause(std::chrono::milliseconds pause) { iniBytePause_ = pause; }
    std::chrono::milliseconds IniBytePause() const { return iniBytePause_; }

    // True while Cpp Gen or Ini Gen runs on the worker.
    bool CommandRunning() const { return worker_.Running(); }

signals:
    // A run has ended and the form has its input back.
    void commandEnded();

protected:
    // Any thread: the worker's lines are handed to the form's thread in order.
    void OnLogLine(std::string_view line) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Quit { None, Close, Exit };

    void BuildControls();
    void Guarded(const std::function<void()>& command);
    void RunCppGen();
    void RunIniGen();
    // Hands job to the worker; after (its warnings) and the end run on the form's thread.
    void StartRun(bool stoppable, std::function<void()> job, std::function<void()> after);
    void FinishRun(const std::function<void()>& after, std::exception_ptr error);
    void SetCommandInput(bool enabled);
    void QuitDuringRun(Quit way);
    void QuitNow(Quit way);
    void AppendLogLine(const QString& line);
    // The precondition tests of the two commands: false after the warning and its untimed lines.
    bool DefinitionLoaded();
    bool SaveLocationChosen(std::string_view errorLine);
    void Warn(const QString& text, const QString& place = QString());
    // The run's failure shown as its command shows it; nothing for a stop.
    void ShowFailure(const Failure& failure);

    std::unique_ptr<FormDialogs> dialogs_;
    std::chrono::milliseconds iniBytePause_{3};
    bool runStoppable_ = false;
    bool asking_ = false;
    Quit quitAfterRun_ = Quit::None;
    CommandWorker worker_{this};
};

}  // namespace colvane

namespace colvane {
// The application's one main form, set by the program entry.
extern Tfrm_Main* frm_Main;
}  // namespace colvane
