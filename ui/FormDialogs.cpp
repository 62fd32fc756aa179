#include "ui/FormDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "ui/DisplayText.h"
#include "ui/UiTexts.h"

namespace colvane {

namespace {
std::optional<QString> Run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}
}  // namespace

std::optional<QString> QtFormDialogs::OpenFile(QFileDialog& dialog) { return Run(dialog); }

std::optional<QString> QtFormDialogs::SaveFile(QFileDialog& dialog, const QString& proposedName) {
    // selectFile() ignores an empty name and would leave the one typed last time, so each Save As
    // runs a fresh dialog with the form's settings; the folder chosen is kept for the next one.
    QFileDialog fresh(dialog.parentWidget(), dialog.windowTitle(), dialog.directory().absolutePath());
    fresh.setAcceptMode(dialog.acceptMode());
    fresh.setFileMode(dialog.fileMode());
    fresh.setOptions(dialog.options());
    fresh.setNameFilters(dialog.nameFilters());
    if (!proposedName.isEmpty()) fresh.selectFile(proposedName);
    const std::optional<QString> chosen = Run(fresh);
    if (chosen) dialog.setDirectory(fresh.directory());
    return chosen;
}

void QtFormDialogs::Warning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, FromAscii(texts::kWarningCaption), text, QMessageBox::Ok);
}

void QtFormDialogs::Error(QWidget* parent, const QString& text) { ShowStandardError(parent, text); }

void ShowStandardError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, FromAscii(texts::kErrorCaption), text, QMessageBox::Ok);
}

}  // namespace colvane
