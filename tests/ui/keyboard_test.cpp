// The form from the keyboard: Tab order, Enter and Space on a button, the shortcuts, the focus
// frame, tooltips and accessible names; and the template choice.
#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QShortcut>

#include "FormFixture.h"

namespace colvane::uitest {
namespace {

// Drives the form as a keyboard user would and checks where the focus goes, what a command logs
// and warns, and what a button draws. Key events go straight to a given widget through sendEvent,
// which returns after they are handled, so results can be checked at once. The keyboard tests
// share a fixture that shows and activates the window first; the template test uses the plain
// FormTest and sends no keys.
void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

class KeyboardTest : public FormTest {
protected:
    // Qt gives the focus within the active window, so the form is shown and activated, and pending
    // events are handled, before a test calls setFocus().
    void SetUp() override {
        FormTest::SetUp();
        form->show();
        form->activateWindow();
        QApplication::processEvents();
    }
};

TEST_F(KeyboardTest, TabGoesThroughTheFiveButtonsAndThenTheChoices) {
    Load(QStringLiteral("Config.csv"));  // the choices take the focus once enabled
    form->imgFileLoad->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), form->imgFileLoad);
    // The choices as they stand on the screen: the two groups side by side, then the templates below.
    const QWidget* expected[] = {form->imgSaveAs, form->imgCppGen,  form->imgIniGen,
                                 form->imgExit,   form->rgbToolSelect->item(0), form->rgb_VCL->item(0),
                                 form->rdbClassic};
    for (const QWidget* next : expected) {
        Press(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
}

TEST_F(KeyboardTest, EnterAndSpaceOnAButtonRunItsCommand) {
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        SetUp();
        form->imgCppGen->setFocus();
        Press(form->imgCppGen, key);
        EXPECT_EQ(Log().value(0), kStamp + U("cpp/h 파일 작성 시작"));
        EXPECT_EQ(dialogs->warnings, QStringList{QStringLiteral("Load for CSV File by Trans.\nChoose the CSV definition with File Load (Ctrl+O) first.")});
    }
}

TEST_F(KeyboardTest, EachCommandHasItsShortcutTooltipAndAccessibleName) {
    const struct {
        const char* name;
        QKeySequence keys;
        ClickLabel* image;
    } cases[] = {
        {"File Load", QKeySequence(QStringLiteral("Ctrl+O")), form->imgFileLoad},
        {"Save As", QKeySequence(QStringLiteral("Ctrl+S")), form->imgSaveAs},
        {"Cpp Gen", QKeySequence(QStringLiteral("Ctrl+G")), form->imgCppGen},
        {"Ini Gen", QKeySequence(QStringLiteral("Ctrl+I")), form->imgIniGen},
        {"Exit", QKeySequence(QStringLiteral("Ctrl+Q")), form->imgExit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shortcut's object name is the same text as the button's accessible name, so renaming
        // either breaks this lookup or the check below.
        auto* shortcut = form->findChild<QShortcut*>(QLatin1String(c.name));
        ASSERT_NE(shortcut, nullptr);
        EXPECT_EQ(shortcut->key(), c.keys);
        EXPECT_EQ(c.image->accessibleName(), QLatin1String(c.name));
        EXPECT_TRUE(c.image->toolTip().contains(c.keys.toString())) << c.image->toolTip().toStdString();
        EXPECT_EQ(c.image->focusPolicy(), Qt::StrongFocus);
    }
    // The shortcut runs the same handler as the click.
    form->findChild<QShortcut*>(QStringLiteral("File Load"))->activated();
    EXPECT_EQ(dialogs->openCount, 1);
}

// Enter or Space right after a command must press that command again, never Exit: the focus
// goes back to the button that ran, and waits on the form while the run holds the buttons.
TEST_F(KeyboardTest, AfterACommandTheFocusIsBackOnItsButtonNeverOnExit) {
    form->imgCppGen->setFocus();
    Press(form->imgCppGen, Qt::Key_Return);  // refused: no definition loaded
    ASSERT_EQ(dialogs->warnings.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->imgCppGen);

    WriteFile(QStringLiteral("Config.csv"), "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n1,S,K,int,1,0,3,x,\n");
    Load(QStringLiteral("Config.csv"));
    SaveAs(QStringLiteral("Config"));
    for (ClickLabel* button : {form->imgCppGen, form->imgIniGen}) {
        SCOPED_TRACE(button->objectName().toStdString());
        button->setFocus();
        Press(button, Qt::Key_Space);
        ASSERT_TRUE(form->CommandRunning());
        EXPECT_NE(QApplication::focusWidget(), form->imgExit);
        WaitForRun(*form);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), button);
    }
    // From a choice too: Ctrl+G disables the choices, and the focus comes back to Cpp Gen.
    form->rgbToolSelect->item(0)->setFocus();
    form->findChild<QShortcut*>(QStringLiteral("Cpp Gen"))->activated();
    EXPECT_NE(QApplication::focusWidget(), form->imgExit);
    WaitForRun(*form);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form->imgCppGen);
    EXPECT_TRUE(Exists(QStringLiteral("Config.ini")));
}

TEST_F(KeyboardTest, TheFocusedButtonDrawsAFrame) {
    // Taken before setFocus(), so that the focus is what differs between the two pictures.
    const QImage plain = form->imgSaveAs->grab().toImage();
    form->imgSaveAs->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(form->imgSaveAs->hasFocus());
    EXPECT_NE(form->imgSaveAs->grab().toImage(), plain);
}

TEST_F(FormTest, TemplateChoiceIsOffUntilAFileLoadAndKeptInTheStore) {
    EXPECT_FALSE(form->rdbMended->isEnabled());
    EXPECT_TRUE(form->rdbClassic->isChecked());
    WriteFile(QStringLiteral("Config.csv"), "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n");
    Load(QStringLiteral("Config.csv"));
    ASSERT_TRUE(form->rdbMended->isEnabled());
    // click() does nothing on a disabled button, hence the assertion before it.
    form->rdbMended->click();
    EXPECT_EQ(form->Controller().templateSet, TemplateSet::Mended);

    auto store = std::make_unique<MemoryChoices>();
    store->values["Templates"] = "mended";
    // The store is filled before this line because the form takes ownership of it; the new form
    // must start with the stored choice.
    Tfrm_Main next(nullptr, std::move(store));
    EXPECT_TRUE(next.rdbMended->isChecked());
    EXPECT_EQ(next.Controller().templateSet, TemplateSet::Mended);
}

}  // namespace
}  // namespace colvane::uitest
