// The form as it stands after start: controls, places, texts, colours, states and dialogs.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

#include "FormFixture.h"

namespace colvane::uitest {
namespace {

// Compares the form as it stands after start with tables of expected values, then drives it far
// enough to check scrolling, the log list and the file dialogs. The table-driven tests find each
// control by its object name, so renaming a control breaks them even when the form looks the same.
// Other tests go through the form's members and its controller, which must agree with what the
// controls show. The last test opens real Qt dialogs, whose modal loop is ended by a polling
// timer.
struct Placement {
    const char* name;
    const char* parent;
    QRect geometry;
};

// Each rectangle is x, y, width, height relative to the parent, not to the form. The numbers
// interlock: the five button panels step by 66 (64 high plus a gap of 2), and in each the 48-high
// image and 16-high label fill the 64. Panel1 ends at 195 + 138 = 333, and Label9 runs from 336 to
// 356, the form's full height.
const Placement kPlacements[] = {
    {"Panel2", "frm_Main", {5, 5, 602, 60}},
    {"Label5", "Panel2", {0, 0, 602, 18}},
    {"Label3", "Panel2", {3, 20, 75, 18}},
    {"lbl_LoadDir", "Panel2", {79, 20, 520, 18}},
    {"Label1", "Panel2", {3, 40, 75, 18}},
    {"lbl_LoadFileName", "Panel2", {79, 40, 520, 18}},
    {"Panel3", "frm_Main", {5, 68, 602, 124}},
    {"Label7", "Panel3", {0, 0, 602, 18}},
    {"rgbToolSelect", "Panel3", {5, 21, 244, 40}},
    {"rgb_VCL", "Panel3", {256, 21, 341, 40}},
    {"Label2", "Panel3", {5, 67, 75, 18}},
    {"edt_SaveFile", "Panel3", {81, 67, 300, 18}},
    {"lblTemplates", "Panel3", {384, 67, 62, 18}},
    {"rdbClassic", "Panel3", {449, 67, 74, 18}},
    {"rdbMended", "Panel3", {525, 67, 72, 18}},
    {"Label4", "Panel3", {5, 86, 75, 18}},
    {"lbl_SaveDir", "Panel3", {81, 86, 516, 18}},
    {"Label6", "Panel3", {5, 105, 75, 18}},
    {"lbl_SaveFileName", "Panel3", {81, 105, 516, 18}},
    {"Panel1", "frm_Main", {5, 195, 602, 138}},
    {"Label8", "Panel1", {0, 0, 602, 18}},
    {"lst_Status", "Panel1", {0, 18, 602, 120}},
    {"Label9", "frm_Main", {0, 336, 667, 20}},
    {"pnlFileLoad", "frm_Main", {613, 5, 48, 64}},
    {"pnlSaveAs", "frm_Main", {613, 71, 48, 64}},
    {"pnlCppGen", "frm_Main", {613, 137, 48, 64}},
    {"pnlIniGen", "frm_Main", {613, 203, 48, 64}},
    {"pnlExit", "frm_Main", {613, 269, 48, 64}},
    {"imgFileLoad", "pnlFileLoad", {0, 0, 48, 48}},
    {"lblFileLoad", "pnlFileLoad", {0, 48, 48, 16}},
    {"imgSaveAs", "pnlSaveAs", {0, 0, 48, 48}},
    {"lblSaveAs", "pnlSaveAs", {0, 48, 48, 16}},
    {"imgCppGen", "pnlCppGen", {0, 0, 48, 48}},
    {"lblCppGen", "pnlCppGen", {0, 48, 48, 16}},
    {"imgIniGen", "pnlIniGen", {0, 0, 48, 48}},
    {"lblIniGen", "pnlIniGen", {0, 48, 48, 16}},
    {"imgExit", "pnlExit", {0, 0, 48, 48}},
    {"lblExit", "pnlExit", {0, 48, 48, 16}},
};

TEST_F(FormTest, EveryControlHasItsNameParentAndPlace) {
    EXPECT_EQ(form->objectName(), QStringLiteral("frm_Main"));
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        // findChild searches the whole tree below the form, so a hit says nothing about the direct
        // parent; that is why the parent is compared separately.
        auto* widget = form->findChild<QWidget*>(QLatin1String(p.name));
        // A missing control ends the whole test here, because the following checks dereference the
        // pointer; rows after it are then not looked at.
        ASSERT_NE(widget, nullptr);
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(p.parent));
        EXPECT_EQ(widget->geometry(), p.geometry);
    }
}

TEST_F(FormTest, WindowIsAFixedBlackFormWithItsCaption) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Colvane Ver 1.2.0.0"));
    EXPECT_EQ(form->size(), QSize(667, 356));
    // Equal minimum and maximum sizes are what make the window fixed; the size alone could still
    // be changed by the user.
    EXPECT_EQ(form->minimumSize(), QSize(667, 356));
    EXPECT_EQ(form->maximumSize(), QSize(667, 356));
    const Qt::WindowFlags flags = form->windowFlags();
    // These are hints the form asks of the window manager, so they can be read without a real
    // window frame around the form.
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(form->windowIcon().isNull());
}

// Expected look of one label. The colours are the palette's Window and WindowText roles, and
// horizontal holds only the horizontal half of the alignment; the vertical half is the same for
// every row and is checked in the loop.
struct LabelLook {
    const char* name;
    const char* text;
    QColor background;
    QColor foreground;
    bool bold;
    Qt::Alignment horizontal;
};

// Texts are compared exactly, so the five blanks before "Load Setting" and the one after "File
// Name" count. An empty text means that the label shows nothing at start; lbl_LoadDir, for one,
// gets its text when a definition is loaded.
const LabelLook kLabels[] = {
    {"Label5", "     Load Setting", QColor(192, 220, 192), Qt::black, true, Qt::AlignHCenter},
    {"Label3", "Direcroty", QColor(200, 200, 200), Qt::black, true, Qt::AlignHCenter},
    {"lbl_LoadDir", "", QColor(200, 200, 200), Qt::black, true, Qt::AlignLeft},
    {"Label1", "File Name ", QColor(200, 200, 200), Qt::black, true, Qt::AlignHCenter},
    {"lbl_LoadFileName", "", QColor(200, 200, 200), Qt::black, true, Qt::AlignLeft},
    {"Label7", "     Save Setting", QColor(128, 128, 0), Qt::black, true, Qt::AlignHCenter},
    {"Label2", "Class Name", Qt::black, Qt::white, false, Qt::AlignHCenter},
    {"Label4", "Directory", Qt::black, Qt::white, false, Qt::AlignHCenter},
    {"lbl_SaveDir", "", Qt::black, Qt::white, false, Qt::AlignLeft},
    {"Label6", "File Name", Qt::black, Qt::white, false, Qt::AlignHCenter},
    {"lbl_SaveFileName", "", Qt::black, Qt::white, false, Qt::AlignLeft},
    {"Label8", "Log Monitor", QColor(0, 128, 128), Qt::black, true, Qt::AlignHCenter},
    {"lblFileLoad", "File Load", Qt::black, Qt::white, true, Qt::AlignHCenter},
    {"lblSaveAs", "Save As", Qt::black, Qt::white, true, Qt::AlignHCenter},
    {"lblCppGen", "Cpp Gen", Qt::black, Qt::white, true, Qt::AlignHCenter},
    {"lblIniGen", "Ini Gen", Qt::black, Qt::white, true, Qt::AlignHCenter},
    {"lblExit", "Exit", Qt::black, Qt::white, true, Qt::AlignHCenter},
};

TEST_F(FormTest, LabelsHaveTheirTextsColoursAndFonts) {
    for (const LabelLook& l : kLabels) {
        SCOPED_TRACE(l.name);
        auto* label = form->findChild<QLabel*>(QLatin1String(l.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QLatin1String(l.text));
        // Without this flag a child label does not paint its Window colour, and the background
        // compared next would be set but not seen.
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->palette().color(QPalette::Window), l.background);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), l.foreground);
        EXPECT_EQ(label->font().bold(), l.bold);
        EXPECT_EQ(label->font().pixelSize(), 11);
        // The first family is the preferred one and the later ones are fallbacks, so NanumGothic
        // may stand anywhere in the list. value(0) gives an empty string for an empty list, which
        // fails the check instead of stopping the program.
        EXPECT_EQ(label->font().families().value(0), U("맑은 고딕"));
        EXPECT_TRUE(label->font().families().contains(QStringLiteral("NanumGothic")));
        // alignment() returns both directions in one set of flags; the masks split it so that each
        // half is compared alone.
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, l.horizontal);
        EXPECT_EQ(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    }
    EXPECT_TRUE(form->lblFileLoad->wordWrap());
    EXPECT_EQ(form->font().families().value(0), U("굴림"));
    EXPECT_EQ(form->Label9->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Label9 has no row in kLabels: its text only has to be more than blanks, and the exact
    // wording is left open.
    EXPECT_FALSE(form->Label9->text().trimmed().isEmpty());
}

TEST_F(FormTest, StartStateHasDisabledGroupsOnTheirFirstItemsAndEmptyFields) {
    // A disabled group still has a chosen item, so the index must be valid before the user can
    // touch it.
    for (RadioGroup* group : {form->rgbToolSelect, form->rgb_VCL}) {
        EXPECT_FALSE(group->isEnabled()) << group->objectName().toStdString();
        EXPECT_EQ(group->itemIndex(), 0);
        EXPECT_EQ(group->count(), 2);
    }
    EXPECT_EQ(form->rgbToolSelect->title(), QStringLiteral("Tool Select"));
    EXPECT_EQ(form->rgbToolSelect->item(0)->text(), QStringLiteral("VCL(Codegear)"));
    EXPECT_EQ(form->rgbToolSelect->item(1)->text(), QStringLiteral("MFC(M$)"));
    EXPECT_EQ(form->rgb_VCL->title(), QStringLiteral(" Ini File Function Select"));
    EXPECT_EQ(form->rgb_VCL->item(0)->text(), QStringLiteral("Standard Function Use"));
    EXPECT_EQ(form->rgb_VCL->item(1)->text(), QStringLiteral("VCL Function Use"));
    EXPECT_FALSE(form->rgb_VCL->isHidden());
    // Each choice can be read from the group and from the controller, and both must start at 0.
    EXPECT_EQ(form->Controller().nToolSelect, 0);
    EXPECT_EQ(form->Controller().nIniFunction, 0);
    EXPECT_TRUE(form->edt_SaveFile->text().isEmpty());
    EXPECT_EQ(form->lst_Status->count(), 0);
    // The list holds addresses, since a braced list cannot hold references; the loop thus reads
    // the controller's own strings without copying them.
    for (const std::string* field : {&form->Controller().sClassName, &form->Controller().sFileTitle, &form->Controller().sSubScript, &form->Controller().sDate, &form->Controller().sVer,
                                     &form->Controller().sCsvFileName, &form->Controller().sHeaderFileName, &form->Controller().sSourceFileName,
                                     &form->Controller().sIniFileName, &form->Controller().sLogMessage, &form->Controller().sLastClassName})
        EXPECT_TRUE(field->empty());
    // The casts give the braced list a single element type, which the range-for needs. Unlike the
    // two radio groups, the button parts are enabled from the start.
    for (QWidget* part : {static_cast<QWidget*>(form->imgFileLoad), static_cast<QWidget*>(form->lblFileLoad),
                          static_cast<QWidget*>(form->imgSaveAs), static_cast<QWidget*>(form->lblSaveAs),
                          static_cast<QWidget*>(form->imgCppGen), static_cast<QWidget*>(form->lblCppGen),
                          static_cast<QWidget*>(form->imgIniGen), static_cast<QWidget*>(form->lblIniGen),
                          static_cast<QWidget*>(form->imgExit), static_cast<QWidget*>(form->lblExit)})
        EXPECT_TRUE(part->isEnabled());
}

TEST_F(FormTest, ButtonPicturesAre48SquareWithAlpha) {
    for (ClickLabel* image : {form->imgFileLoad, form->imgSaveAs, form->imgCppGen, form->imgIniGen, form->imgExit}) {
        SCOPED_TRACE(image->objectName().toStdString());
        const QPixmap picture = image->pixmap();
        // Stops at a picture that failed to load, since its size and alpha channel would say
        // nothing.
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(48, 48));
        EXPECT_TRUE(picture.hasAlphaChannel());
    }
}

TEST_F(FormTest, RadioGroupsCannotBeClickedBeforeAFileLoad) {
    // click() does nothing on a disabled button, and an item is disabled along with its group. The
    // controller's values and the shown index must therefore all stay at 0.
    form->rgbToolSelect->item(1)->click();
    form->rgb_VCL->item(1)->click();
    EXPECT_EQ(form->Controller().nToolSelect, 0);
    EXPECT_EQ(form->Controller().nIniFunction, 0);
    EXPECT_EQ(form->rgbToolSelect->itemIndex(), 0);
    EXPECT_FALSE(form->rgb_VCL->isHidden());
}

// The patterns Qt takes from a filter: the last parenthesised group, split at blanks.
QStringList FilterPatterns(const QString& filter, QString* description) {
    // The first group is greedy, so it runs up to the last opening parenthesis. For example, "CSV
    // File(*.csv) (*.csv)" gives the description "CSV File(*.csv)" and the pattern text "*.csv".
    static const QRegularExpression shape(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
    const QRegularExpressionMatch match = shape.match(filter);
    // Without a closing group at the very end there are no patterns, and the caller's description
    // is left as it was.
    if (!match.hasMatch()) return {};
    *description = match.captured(1).trimmed();
    // Skipping empty parts keeps doubled or leading blanks from yielding an empty pattern.
    return match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// True as soon as one pattern fits the whole name; the converted expression is anchored at both
// ends, so "*.h" does not accept "Config.html". An empty list matches nothing.
bool Matches(const QStringList& patterns, const QString& name) {
    for (const QString& pattern : patterns)
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch()) return true;
    return false;
}

TEST_F(FormTest, FileDialogsFilterWhatTheirDescriptionsSay) {
    struct Case {
        QFileDialog* dialog;
        const char* description;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    const Case cases[] = {
        {form->OpenDialog, "CSV File(*.csv)", {"Config.csv"}, {"Config.h", "Config.cpp"}},
        {form->SaveDialog, "CPP/H(*.cpp/*.h)", {"Config.cpp", "Config.h"}, {"Config.csv", "Config.cpp/Config.h"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // Must hold before front() below, which is undefined on an empty list.
        ASSERT_EQ(c.dialog->nameFilters().size(), 1);
        QString description;
        const QStringList patterns = FilterPatterns(c.dialog->nameFilters().front(), &description);
        EXPECT_EQ(description, QLatin1String(c.description));
        for (const char* name : c.shown) EXPECT_TRUE(Matches(patterns, QLatin1String(name))) << name;
        for (const char* name : c.hidden) EXPECT_FALSE(Matches(patterns, QLatin1String(name))) << name;
        // Both sides are made canonical, so a relative path or a symbolic link to the same folder
        // still compares equal.
        EXPECT_EQ(QDir(c.dialog->directory()).canonicalPath(), QDir(QStringLiteral(".")).canonicalPath());
    }
    EXPECT_EQ(form->OpenDialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(form->SaveDialog->acceptMode(), QFileDialog::AcceptSave);
    // With no default suffix Qt leaves a name typed without an extension as it is, and with
    // DontConfirmOverwrite its dialog does not ask about an existing file.
    EXPECT_TRUE(form->SaveDialog->defaultSuffix().isEmpty());
    EXPECT_TRUE(form->SaveDialog->testOption(QFileDialog::DontConfirmOverwrite));
}

// A line wider than the list is shown whole, not cut with "…": the list scrolls sideways to its end.
TEST_F(FormTest, ALongLogLineScrollsSidewaysToItsEnd) {
    form->show();
    QListWidget* list = form->lst_Status;
    const std::string tail = "the end of a long line";
    // The line has 222 characters, so it passes the list's 602 pixels even at an average of 3
    // pixels per character.
    form->Controller().AddUntimedLine(std::string(200, 'x') + tail);
    // The list lays out new items and updates its scroll bars from the event loop, so geometry is
    // read only after the events have run.
    QCoreApplication::processEvents();
    const QRect line = list->visualItemRect(list->item(0));
    EXPECT_GT(line.width(), list->viewport()->width());
    EXPECT_GE(line.width(), list->fontMetrics().horizontalAdvance(list->item(0)->text()));
    EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
    QScrollBar* bar = list->horizontalScrollBar();
    // With a range of 0 there would be nothing to scroll and the final check would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    // Scrolled to the right, the line's end is in view.
    EXPECT_LE(list->visualItemRect(list->item(0)).right(), list->viewport()->width() + 8);
    form->hide();
}

TEST_F(FormTest, LogMonitorFollowsItsNewestLineUnlessScrolledUpAndNeverSelects) {
    form->show();
    QListWidget* list = form->lst_Status;
    // Const because it is only read through; the test moves the view through
    // list->verticalScrollBar().
    const QScrollBar* bar = list->verticalScrollBar();
    // Runs pending events first, so that the layout and any automatic scrolling are done. The
    // item's rectangle is in viewport coordinates and must fit entirely, so a half-visible line
    // counts as not shown.
    const auto newestShown = [list] {
        QCoreApplication::processEvents();
        return list->viewport()->rect().contains(list->visualItemRect(list->item(list->count() - 1)));
    };
    // With the untimed line this makes 41 rows of 13 pixels, 533 in all, far more than the 120 of
    // the list, so following the end needs scrolling.
    for (int i = 0; i < 40; ++i) form->Controller().AddLogLine("line " + std::to_string(i));
    form->Controller().AddUntimedLine("untimed");
    ASSERT_EQ(list->count(), 41);
    // AddLogLine puts the time stamp before the text, while AddUntimedLine adds the text alone.
    EXPECT_EQ(list->item(0)->text(), kStamp + QStringLiteral("line 0"));
    EXPECT_EQ(list->item(40)->text(), QStringLiteral("untimed"));
    EXPECT_TRUE(newestShown());
    EXPECT_GT(bar->maximum(), 0);
    // Following must not work by making the newest row current, since that would mark it.
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 13);
    EXPECT_TRUE(list->font().bold());

    // Scrolled up to read: a new line leaves the view where the user put it.
    list->verticalScrollBar()->setValue(5);
    form->Controller().AddLogLine("while reading");
    EXPECT_FALSE(newestShown());
    // The new line lengthens the range, but the position itself must not move.
    EXPECT_EQ(bar->value(), 5);

    // Back at the end, the list follows again.
    list->verticalScrollBar()->setValue(bar->maximum());
    // No reset is needed: being at the end when the line arrives is enough to follow again.
    form->Controller().AddLogLine("read");
    EXPECT_TRUE(newestShown());
    EXPECT_TRUE(list->selectedItems().isEmpty());
    form->hide();
}

TEST_F(FormTest, IniBytePauseDefaultsToThreeMilliseconds) {
    // Built here, so that nothing the fixture sets on its own form can bear on the value.
    Tfrm_Main fresh(nullptr, std::make_unique<MemoryChoices>());
    EXPECT_EQ(fresh.Controller().IniBytePause(), std::chrono::milliseconds(3));
}

}  // namespace
}  // namespace colvane::uitest

namespace colvane::uitest {
namespace {

// What the real file dialog shows while it is open: its name box and its filter box.
struct ShownDialog {
    QString name;
    // Like name, stays empty if the box was not found.
    QString filter;
};

// open() blocks in the dialog's modal loop, so code after it cannot reach the dialog. A timer
// started beforehand fires inside that loop, reads the boxes and cancels.
ShownDialog ShowAndCancel(const std::function<void()>& open) {
    ShownDialog shown;
    QTimer poll;
    // The captured result is declared before the timer and so outlives it; the connection ends
    // when the timer is destroyed.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The dialog may not be up yet; the timer repeats, so the next tick looks again.
        if (dialog == nullptr) return;
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) shown.name = edit->text();
        if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) shown.filter = combo->currentText();
        // Comes after the reading, because it ends the modal loop and lets open() return.
        dialog->reject();
    });
    poll.start(10);
    open();
    return shown;
}

TEST_F(FormTest, RealDialogsShowTheirDescriptionsAndTheProposedName) {
    QtFormDialogs real;
    // The boxes are looked up by the object names inside Qt's own dialog; a native dialog has no
    // such widgets.
    form->SaveDialog->setOption(QFileDialog::DontUseNativeDialog, true);
    form->OpenDialog->setOption(QFileDialog::DontUseNativeDialog, true);

    // A cancelled dialog must give no file name at all, not an empty one.
    ShownDialog shown = ShowAndCancel([&] { EXPECT_EQ(real.OpenFile(*form->OpenDialog), std::nullopt); });
    EXPECT_EQ(shown.filter, QStringLiteral("CSV File(*.csv)"));

    shown = ShowAndCancel([&] { EXPECT_EQ(real.SaveFile(*form->SaveDialog, QStringLiteral("Keep")), std::nullopt); });
    EXPECT_EQ(shown.name, QStringLiteral("Keep"));
    EXPECT_EQ(shown.filter, QStringLiteral("CPP/H(*.cpp/*.h)"));
    // Before any File Load the proposed name is empty, whatever was proposed before.
    shown = ShowAndCancel([&] { EXPECT_EQ(real.SaveFile(*form->SaveDialog, QString()), std::nullopt); });
    EXPECT_EQ(shown.name, QString());
}

}  // namespace
}  // namespace colvane::uitest
