#pragma once
// The main form frm_Main in Qt: its controls, drawn at their places, and the view the form
// controller drives. The handlers forward to the controller; dialogs go through FormDialogs
// so tests can script them. Keyboard: Tab through the five buttons and the choices, Enter or
// Space on a button, Ctrl+O, Ctrl+S, Ctrl+G, Ctrl+I and Ctrl+Q for the five commands.
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "ui/ClickLabel.h"
#include "ui/FormDialogs.h"
#include "ui/RadioGroup.h"
#include "ui/form/FormController.h"

class QButtonGroup;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;

namespace colvane {

class Tfrm_Main : public QWidget, public FormView {
    Q_OBJECT
public:
    // choices: where the template choice is kept between runs (QSettings when none is given).
    explicit Tfrm_Main(QWidget* owner = nullptr, std::unique_ptr<StoredChoices> choices = {});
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
    // The template set of the generated class, beside the Class Name box.
    QLabel* lblTemplates;
    QRadioButton* rdbClassic;
    QRadioButton* rdbMended;
    QButtonGroup* grpTemplates;

    // The published handlers.
    void FormCreate(QObject* sender);
    void rgb_VCLClick(QObject* sender);
    void rgbToolSelectClick(QObject* sender);
    void imgFileLoadClick(QObject* sender);
    void imgSaveAsClick(QObject* sender);
    void imgCppGenClick(QObject* sender);
    void imgIniGenClick(QObject* sender);
    void imgExitClick(QObject* sender);

    void rdbTemplatesClick(QObject* sender);

    // The behaviour behind the handlers, with the working state.
    FormController& Controller() { return *controller_; }
    // File Load's steps after the open dialog, for a chosen path (also the program's argument).
    void LoadDefinition(const QString& chosen);

    // Replaces the real dialogs; the form owns them.
    void SetDialogs(std::unique_ptr<FormDialogs> dialogs);
    FormDialogs& Dialogs() { return *dialogs_; }

    // True while Cpp Gen or Ini Gen runs on the worker.
    bool CommandRunning() const { return controller_->CommandRunning(); }

    // The view the controller drives.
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

signals:
    // A run has ended and the form has its input back.
    void commandEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildKeyboardAccess();

    std::unique_ptr<FormDialogs> dialogs_;
    std::unique_ptr<StoredChoices> choices_;
    std::unique_ptr<FormController> controller_;
};

}  // namespace colvane

namespace colvane {
// The application's one main form, set by the program entry.
extern Tfrm_Main* frm_Main;
}  // namespace colvane
