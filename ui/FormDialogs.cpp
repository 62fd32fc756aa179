#include "ui/FormDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/WholeFile.h"
#include "ui/DisplayText.h"
#include "ui/UiTexts.h"

namespace colvane {

namespace {

// Every showing is a fresh dialog with the form's settings, in the folder used last: a reused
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
    // A path typed whole leaves the dialog where it started; the next one opens where it points.
    settings.setDirectory(QFileInfo(files.front()).absolutePath());
    return files.front();
}

// Why the save dialog must not return this path, or nothing.
std::optional<QString> SaveRefusal(const QString& path) {
    switch (WriteAccessAt(ToOsPath(path))) {
        case WriteAccess::Allowed:
            return std::nullopt;
        case WriteAccess::ReadOnlyFile:
            return FromAscii(texts::kWarnReadOnlyFile).arg(path);
        case WriteAccess::ProtectedFolder:
            return FromAscii(texts::kWarnProtectedFolder).arg(QFileInfo(path).absolutePath());
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> QtFormDialogs::OpenFile(QFileDialog& dialog) { return RunFresh(dialog, QString()); }

std::optional<QString> QtFormDialogs::SaveFile(QFileDialog& dialog, const QString& proposedName) {
    QString name = proposedName;
    for (;;) {
        const std::optional<QString> chosen = RunFresh(dialog, name);
        if (!chosen || chosen->isEmpty()) return chosen;
        const std::optional<QString> refusal = SaveRefusal(*chosen);
        if (!refusal) return chosen;
        Warning(dialog.parentWidget(), *refusal);
        name = QFileInfo(*chosen).fileName();
    }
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
    return QMessageBox::question(parent, FromAscii(texts::kQuestionCaption), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void ShowStandardError(QWidget* parent, const QString& text, const QString& place) {
    ShowBox(parent, QMessageBox::Critical, texts::kErrorCaption, text, place);
}

}  // namespace colvane
