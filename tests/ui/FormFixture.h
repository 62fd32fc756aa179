#pragma once
// The real form with a fixed clock, no INI byte pause and dialogs answered from a script.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QListWidget>
#include <QMouseEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "../GoldenCompare.h"
#include "ui/frmMain.h"

// Readable failure output for QString and, element by element, QStringList.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace colvane::uitest {

// The remembered choices, kept in memory for one test.
class MemoryChoices : public StoredChoices {
public:
    std::map<std::string, std::string, std::less<>> values;
    std::optional<std::string> Read(std::string_view name) const override {
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void Write(std::string_view name, std::string_view value) override { values[std::string(name)] = value; }
};

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Answers the form's dialogs in order and records what they were shown.
class ScriptedDialogs : public FormDialogs {
public:
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    QStringList proposedNames;
    QStringList warnings;
    QStringList errors;
    QStringList places;  // the file and line beneath each warning or error, in the order shown
    QStringList questions;
    std::deque<bool> askAnswers;  // no when none is left
    int openCount = 0;
    // Runs inside each warning or error box, while the command is still on the stack.
    std::function<void()> whileShown;

    std::optional<QString> OpenFile(QFileDialog&) override {
        ++openCount;
        return Next(openAnswers);
    }
    std::optional<QString> SaveFile(QFileDialog&, const QString& proposedName) override {
        proposedNames << proposedName;
        return Next(saveAnswers);
    }
    void Warning(QWidget*, const QString& text, const QString& place = QString()) override {
        warnings << text;
        places << place;
        if (whileShown) whileShown();
    }
    void Error(QWidget*, const QString& text, const QString& place = QString()) override {
        errors << text;
        places << place;
        if (whileShown) whileShown();
    }
    bool Ask(QWidget*, const QString& text) override {
        questions << text;
        if (askAnswers.empty()) return false;
        const bool answer = askAnswers.front();
        askAnswers.pop_front();
        return answer;
    }

private:
    static std::optional<QString> Next(std::deque<std::optional<QString>>& answers) {
        if (answers.empty()) return std::nullopt;
        const bool given = answers.front().has_value();
        const QString path = given ? *answers.front() : QString();
        answers.pop_front();
        if (!given) return std::nullopt;
        return path;
    }
};

// Lets the form's thread run until the command on the worker has ended (at once when none runs).
inline void WaitForRun(Tfrm_Main& form) {
    if (!form.CommandRunning()) return;
    QEventLoop loop;
    QObject::connect(&form, &Tfrm_Main::commandEnded, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, [&loop] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0) << "the command did not end";
}

inline constexpr LocalTime kMorning{2009, 3, 15, 9, 5, 7, 42};
inline const QString kStamp = QStringLiteral("[09:05:07.042] ");

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        form = std::make_unique<Tfrm_Main>(nullptr, std::make_unique<MemoryChoices>());
        auto owned = std::make_unique<ScriptedDialogs>();
        dialogs = owned.get();
        form->SetDialogs(std::move(owned));
        form->Controller().SetClock([this] { return clock; });
        form->Controller().SetIniBytePause(std::chrono::milliseconds(0));
    }

    QString Path(const QString& relative) const { return folder.filePath(relative); }
    std::string OsPath(const QString& relative) const { return QFile::encodeName(Path(relative)).toStdString(); }

    void WriteFile(const QString& relative, std::string_view bytes) {
        QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
        testing::WriteFileBytes(OsPath(relative), bytes);
    }
    std::string ReadFile(const QString& relative) const { return testing::ReadFileBytes(OsPath(relative)); }
    bool Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }
    // Every file below the folder, relative to it, sorted.
    QStringList Files() const {
        QStringList files;
        QDir root(folder.path());
        std::function<void(const QString&)> walk = [&](const QString& dir) {
            for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (info.isDir()) walk(info.filePath());
                else files << root.relativeFilePath(info.filePath());
            }
        };
        walk(folder.path());
        files.sort();
        return files;
    }

    void Load(const QString& relative) {
        dialogs->openAnswers.push_back(Path(relative));
        form->imgFileLoadClick(form->imgFileLoad);
    }
    void SaveAs(const QString& relative) {
        dialogs->saveAnswers.push_back(Path(relative));
        form->imgSaveAsClick(form->imgSaveAs);
    }
    // A command handler, and the run it starts, to its end.
    void Run(void (Tfrm_Main::*handler)(QObject*), QObject* sender) {
        (form.get()->*handler)(sender);
        WaitForRun(*form);
    }

    QStringList Log() const {
        QStringList lines;
        for (int i = 0; i < form->lst_Status->count(); ++i) lines << form->lst_Status->item(i)->text();
        return lines;
    }
    // Lines of the log from index `from` on.
    QStringList LogFrom(int from) const { return Log().mid(from); }

    static QStringList Stamped(std::initializer_list<const char*> messages) {
        QStringList lines;
        for (const char* message : messages) lines << kStamp + U(message);
        return lines;
    }

    QTemporaryDir folder;
    LocalTime clock = kMorning;
    std::unique_ptr<Tfrm_Main> form;
    ScriptedDialogs* dialogs = nullptr;
};

// A left click as the mouse gives it: press and release at the widget's centre.
inline void Click(QWidget* widget) {
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

}  // namespace colvane::uitest
