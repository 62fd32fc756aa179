#pragma once
// The form's modal dialogs behind one interface, so tests can answer them with scripted answers.
#include <QPointer>
#include <QString>
#include <optional>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace colvane {

class FormDialogs {
public:
    virtual ~FormDialogs() = default;
    // The chosen path, or nothing when the user cancels. The name box starts empty.
    virtual std::optional<QString> OpenFile(QFileDialog& dialog) = 0;
    // Proposes the bare name; returns the chosen path (possibly empty) or nothing on cancel.
    virtual std::optional<QString> SaveFile(QFileDialog& dialog, const QString& proposedName) = 0;
    // Warning icon, caption "Warning", one OK button. `place`, when given, names the file and
    // line at fault beneath the text.
    virtual void Warning(QWidget* parent, const QString& text, const QString& place = QString()) = 0;
    // The standard error box.
    virtual void Error(QWidget* parent, const QString& text, const QString& place = QString()) = 0;
    // A yes-or-no question; true for yes. No is the default answer.
    virtual bool Ask(QWidget* parent, const QString& text) = 0;
    // Closes the question Ask is showing, as if answered no.
    virtual void DismissQuestion() {}
};

// Qt's file dialogs and message boxes.
class QtFormDialogs : public FormDialogs {
public:
    std::optional<QString> OpenFile(QFileDialog& dialog) override;
    std::optional<QString> SaveFile(QFileDialog& dialog, const QString& proposedName) override;
    void Warning(QWidget* parent, const QString& text, const QString& place = QString()) override;
    void Error(QWidget* parent, const QString& text, const QString& place = QString()) override;
    bool Ask(QWidget* parent, const QString& text) override;
    void DismissQuestion() override;

private:
    QPointer<QMessageBox> question_;
};

// The application's standard error box, also used by the program entry.
void ShowStandardError(QWidget* parent, const QString& text, const QString& place = QString());

}  // namespace colvane
