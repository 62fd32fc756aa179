#include "ui/FormDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "ui/DisplayText.h"
#include "ui/UiTexts.h"

namespace colvane {

namespace {

// Every showing is a fresh dialog with the form's settings, in the folder set on them: a reused
// one keeps the name typed last time (selectFile() ignores an empty name), so a new path was
// joined to the old one.
std::optional<QString> RunFresh(QFileDialog& settings, const QString& proposedName) {
    QFileDialog fresh(settings.parentWidget(), settings.windowTitle(), settings.directory().absolutePath());
    fresh.setAcceptMode(settings.acceptMode());
    fresh.setFileMode(settings.fileMode());
    fresh.setOptions(settings.options());
    fresh.setNameFilters(settings.nameFilters());
    if (!proposedName.isEmpty()) fresh.selectFile(proposedName);
    const int result = fresh.exec();
    // The name box's completer shows its list in a window of its own, which Return leaves open.
    for (QCompleter* completer : fresh.findChildren<QCompleter*>()) completer->popup()->hide();
    if (result != QDialog::Accepted) return std::nullopt;
    const QStringList files = fresh.selectedFiles();
    if (files.isEmpty()) return QString();
    return files.front();
}

}  // namespace

std::optional<QString> QtFormDialogs::OpenFile(QFileDialog& dialog) { return RunFresh(dialog, QString()); }

std::optional<QString> QtFormDialogs::SaveFile(QFileDialog& dialog, const QString& proposedName) {
    return RunFresh(dialog, proposedName);
}

namespace {
void ShowBox(QWidget* parent, QMessageBox::Icon icon, std::string_view caption, const QString& text,
             const QString& place) {
    QMessageBox box(icon, FromAscii(caption), text, QMessageBox::Ok, parent);
    if (!place.isEmpty()) box.setInformativeText(place);
    box.exec();
}
}  // namespace

void QtFormDialogs::Warning(QWidget* parent, const QString& text, const QString& place) {
    ShowBox(parent, QMessageBox::Warning, texts::kWarningCaption, text, place);
}

void QtFormDialogs::Error(QWidget* parent, const QString& text, const QString& place) {
    ShowStandardError(parent, text, place);
}

bool QtFormDialogs::Ask(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, FromAscii(texts::kQuestionCaption), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::No);
    question_ = &box;
    const int answer = box.exec();
    question_ = nullptr;
    return answer == QMessageBox::Yes;
}

void QtFormDialogs::DismissQuestion() {
    if (question_) question_->done(QMessageBox::No);
}

void ShowStandardError(QWidget* parent, const QString& text, const QString& place) {
    ShowBox(parent, QMessageBox::Critical, texts::kErrorCaption, text, place);
}

}  // namespace colvane
