// Mouse clicks on the button pictures and captions, and Exit.
#include <QApplication>
#include <QTimer>

#include "FormFixture.h"

namespace colvane::uitest {
namespace {

// Synthesized mouse events go straight to the form's labels, and the tests judge them by what the
// handlers leave behind: dialog counts, proposed names and log lines. A table pairs each picture
// with its caption and a check that its command was reached. Exit is different, as its effect is
// the return code of the application's loop, so that test has to run the loop.
struct ButtonCase {
    const char* image;
    const char* caption;
    // True when the click reached the button's handler.
    std::function<bool(FormTest&)> handled;
};

class ClickTest : public FormTest {
public:
    // Public, because the table's lambdas are handed a FormTest and can't reach its protected
    // members from there.
    ScriptedDialogs& Dialogs() { return *dialogs; }
    QStringList LogLines() const { return Log(); }
};

TEST_F(ClickTest, PictureAndCaptionBothRunTheButtonsHandler) {
    const ButtonCase cases[] = {
        {"imgFileLoad", "lblFileLoad", [](FormTest& t) { return static_cast<ClickTest&>(t).Dialogs().openCount == 1; }},
        {"imgSaveAs", "lblSaveAs", [](FormTest& t) { return static_cast<ClickTest&>(t).Dialogs().proposedNames.size() == 1; }},
        {"imgCppGen", "lblCppGen",
         [](FormTest& t) { return static_cast<ClickTest&>(t).LogLines().value(0) == kStamp + U("cpp/h 파일 작성 시작"); }},
        {"imgIniGen", "lblIniGen",
         [](FormTest& t) { return static_cast<ClickTest&>(t).LogLines().value(0) == kStamp + U(" Ini 파일 작성 시작!!"); }},
    };
    for (const ButtonCase& c : cases) {
        for (const char* part : {c.image, c.caption}) {
            SCOPED_TRACE(part);
            // A new form, log and dialog script for each part, so a count of 1 means this click
            // alone.
            SetUp();
            auto* widget = form->findChild<ClickLabel*>(QLatin1String(part));
            ASSERT_NE(widget, nullptr);
            Click(widget);
            EXPECT_TRUE(c.handled(*this));
        }
    }
}

TEST_F(ClickTest, ReleaseOutsideOrOnADisabledButtonDoesNotClick) {
    QWidget* image = form->imgFileLoad;
    const QPointF inside(10, 10), outside(100, 100);
    // sendEvent delivers to the given widget whatever the position, so the image gets the release
    // too and has to judge by its coordinates.
    QMouseEvent press(QEvent::MouseButtonPress, inside, image->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, image->mapToGlobal(outside), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(image, &press);
    QCoreApplication::sendEvent(image, &release);
    EXPECT_EQ(dialogs->openCount, 0);

    form->imgCppGen->setEnabled(false);
    Click(form->imgCppGen);
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(ClickTest, ADoubleClickRunsTheCommandOnce) {
    QWidget* image = form->imgCppGen;
    const QPointF at(10, 10);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, image->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(image, &event);
    };
    // What the window system delivers for a double click.
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // The second press of a double click arrives as this type, not as another MouseButtonPress.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // One refused run leaves exactly these two lines; a second run would add them again.
    EXPECT_EQ(Log(), QStringList({kStamp + U("cpp/h 파일 작성 시작"), U("CSV 파일 검사 : 오류 - 변환할 파일 미로드..")}));
}

TEST_F(ClickTest, ExitEndsTheMessageLoopWithCodeOne) {
    for (const char* part : {"imgExit", "lblExit"}) {
        SCOPED_TRACE(part);
        QTimer::singleShot(0, form.get(), [this, part] { Click(form->findChild<ClickLabel*>(QLatin1String(part))); });
        // A fallback, so that a broken Exit fails the test instead of hanging it; it goes with
        // this round, so it cannot end a later test's loop.
        QObject round;
        QTimer::singleShot(5000, &round, [] { QCoreApplication::exit(99); });
        // The click waits in a zero timer because the loop must already be running for an exit
        // code to count. The fallback's 99 can't be mistaken for the expected 1.
        EXPECT_EQ(QCoreApplication::exec(), 1);
    }
}

}  // namespace
}  // namespace colvane::uitest
