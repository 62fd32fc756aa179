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
    dialog.selectFile(proposedName);
    return Run(dialog);
}

void QtFormDialogs::Warning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, FromAscii(texts::kWarningCaption), text, QMessageBox::Ok);
}

void QtFormDialogs::Error(QWidget* parent, const QString& text) { ShowStandardError(parent, text); }

void ShowStandardError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, FromAscii(texts::kErrorCaption), text, QMessageBox::Ok);
}

}  // namespace colvane
