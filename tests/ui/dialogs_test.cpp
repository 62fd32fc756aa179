// The real file dialogs behind File Load and Save As, driven as a user would drive them.
#include <sys/stat.h>

#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include "FormFixture.h"

namespace colvane::uitest {
namespace {

// Acts on each modal window the code under test opens, one step per window, in order; any
// window left over, or one a step failed to close, is cancelled so a test cannot hang.
class ModalScript {
public:
    using Step = std::function<void(QWidget*)>;
    explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start(10);
    }
    std::size_t done() const { return next_; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (modal == last_ || next_ == steps_.size()) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (++stale_ > 100 && dialog != nullptr) dialog->reject();
            return;
        }
        stale_ = 0;
        last_ = modal;
        steps_[next_++](modal);
    }
    QTimer poll_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QPointer<QWidget> last_;
    int stale_ = 0;
};

struct Shown {
    QString name;
    QString folder;
};

// Notes what the file dialog shows, types a path into its name box and presses its button.
ModalScript::Step TypeIntoFileDialog(const QString& path, Shown* shown = nullptr,
                                     const std::function<void(QLineEdit*)>& whileOpen = {}) {
    return [=](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << window->metaObject()->className();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        if (shown != nullptr) *shown = {edit->text(), dialog->directory().absolutePath()};
        edit->setText(path);
        if (whileOpen) whileOpen(edit);
        static_cast<QDialog*>(dialog)->accept();  // what its button and Return do
    };
}

ModalScript::Step CloseMessage(QString* text) {
    return [=](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr) << window->metaObject()->className();
        *text = box->text();
        box->accept();
    };
}

class RealDialogTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->SetDialogs(std::make_unique<QtFormDialogs>());
        dialogs = nullptr;  // the scripted ones are gone
        for (QFileDialog* d : {form->OpenDialog, form->SaveDialog}) d->setOption(QFileDialog::DontUseNativeDialog, true);
        form->show();
    }
};

bool APopupIsShown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Popup) return true;
    return false;
}

TEST_F(RealDialogTest, OpenDialogStartsWithAnEmptyNameInTheFolderUsedLast) {
    WriteFile(QStringLiteral("work/Config.csv"), "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n");
    WriteFile(QStringLiteral("other/Second.csv"), "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n");
    Shown first, second;
    bool popupWhileOpen = false;
    {
        // The completer's list is open when Return is pressed.
        ModalScript script({TypeIntoFileDialog(Path(QStringLiteral("work/Config.csv")), &first, [&](QLineEdit* edit) {
            edit->completer()->popup()->show();
            popupWhileOpen = APopupIsShown();
        })});
        form->imgFileLoadClick(form->imgFileLoad);
        EXPECT_EQ(script.done(), 1u);
    }
    EXPECT_TRUE(popupWhileOpen);
    EXPECT_FALSE(APopupIsShown());
    EXPECT_EQ(form->lbl_LoadFileName->text(), QStringLiteral("Config.csv"));
    {
        ModalScript script({TypeIntoFileDialog(Path(QStringLiteral("other/Second.csv")), &second)});
        form->imgFileLoadClick(form->lblFileLoad);
        EXPECT_EQ(script.done(), 1u);
    }
    EXPECT_TRUE(second.name.isEmpty()) << second.name.toStdString();
    EXPECT_EQ(QDir(second.folder).canonicalPath(), QDir(Path(QStringLiteral("work"))).canonicalPath());
    // The new path stands alone: nothing of the old one is joined to it.
    EXPECT_EQ(form->Controller().sCsvFileName, OsPath(QStringLiteral("other/Second.csv")));
    EXPECT_EQ(form->lbl_LoadFileName->text(), QStringLiteral("Second.csv"));
}

TEST_F(RealDialogTest, SaveDialogRefusesAReadOnlyFileOrAWriteProtectedFolderAndShowsAgain) {
    const struct {
        const char* what;
        QString refused;
        QString named;  // what the message names
        const char* message;
    } cases[] = {
        {"write-protected folder", QStringLiteral("locked/Config"), QStringLiteral("locked"), "Write Protected Folder!!."},
        {"read-only file", QStringLiteral("open/Fixed"), QStringLiteral("open/Fixed"), "Read Only File!!."},
    };
    QDir().mkpath(Path(QStringLiteral("locked")));
    QDir().mkpath(Path(QStringLiteral("open")));
    WriteFile(QStringLiteral("open/Fixed"), "");
    ASSERT_EQ(chmod(OsPath(QStringLiteral("locked")).c_str(), 0555), 0);
    ASSERT_EQ(chmod(OsPath(QStringLiteral("open/Fixed")).c_str(), 0444), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString message;
        Shown again;
        {
            ModalScript script({TypeIntoFileDialog(Path(c.refused)), CloseMessage(&message),
                                TypeIntoFileDialog(Path(QStringLiteral("open/Config")), &again)});
            form->imgSaveAsClick(form->imgSaveAs);
            EXPECT_EQ(script.done(), 3u);
        }
        EXPECT_TRUE(message.startsWith(QLatin1String(c.message))) << message.toStdString();
        EXPECT_TRUE(message.contains(Path(c.named))) << message.toStdString();
        // Shown again where the refused name was chosen, with that name to edit.
        EXPECT_EQ(again.name, QFileInfo(c.refused).fileName());
        EXPECT_EQ(QDir(again.folder).canonicalPath(), QFileInfo(Path(c.refused)).dir().canonicalPath());
        EXPECT_EQ(form->Controller().sHeaderFileName, OsPath(QStringLiteral("open/Config.h")));
        EXPECT_EQ(form->lbl_SaveFileName->text(), QStringLiteral("Config.cpp / Config.h"));
    }
    chmod(OsPath(QStringLiteral("locked")).c_str(), 0755);
}

// What the form does when Ini Gen ends while its stop question is shown.
TEST(QtDialogs, DismissQuestionClosesTheShownQuestionAsNo) {
    QtFormDialogs dialogs;
    QObject round;
    QTimer::singleShot(50, &round, [&dialogs] { dialogs.DismissQuestion(); });
    // Should the question stay, a yes ends it and fails the test instead of hanging it.
    QTimer::singleShot(5000, &round, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Yes);
    });
    EXPECT_FALSE(dialogs.Ask(nullptr, QStringLiteral("Stop it and quit?")));
    dialogs.DismissQuestion();  // none shown: nothing happens
}

}  // namespace
}  // namespace colvane::uitest
