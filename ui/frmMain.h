#pragma once
// The main form frm_Main: its controls, the working state and the command handlers. Every
// published handler runs through one guard that shows an escaping error in the standard
// error box; dialogs go through FormDialogs so tests can script them.
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "state/WorkingState.h"
#include "ui/ClickLabel.h"
#include "ui/FormDialogs.h"
#include "ui/RadioGroup.h"

class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;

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
    void SelectSaveLocation();
    void UpdateClassNameBox();
    void UpdateToolSelectView();

    // Replaces the real dialogs; the form owns them.
    void SetDialogs(std::unique_ptr<FormDialogs> dialogs);
    FormDialogs& Dialogs() { return *dialogs_; }

    // The INI writer's pause after each data byte: 3 ms in the window.
    void SetIniBytePause(std::chrono::milliseconds pause) { iniBytePause_ = pause; }
    std::chrono::milliseconds IniBytePause() const { return iniBytePause_; }

protected:
    void OnLogLine(std::string_view line) override;

private:
    void BuildControls();
    void Guarded(const std::function<void()>& command);
    void RunCppGen();
    void RunIniGen();
    // The precondition tests of the two commands: false after the warning and its untimed lines.
    bool DefinitionLoaded();
    bool SaveLocationChosen(std::string_view errorLine);
    void Warn(const QString& text);

    std::unique_ptr<FormDialogs> dialogs_;
    std::chrono::milliseconds iniBytePause_{3};
};

}  // namespace colvane

namespace colvane {
// The application's one main form, set by the program entry.
extern Tfrm_Main* frm_Main;
}  // namespace colvane
