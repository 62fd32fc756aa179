/*
 * Builds the fixed-size main window in code and acts as the view of a FormController. Clicks,
 * shortcuts and radio choices pass through one-line handlers into the controller, which answers by
 * calling the Show, Enable, Append and Choose methods here. The constructor relies on its order:
 * controls, then keyboard access, which uses them, then the controller, which takes a reference to
 * the form, and last FormCreate, which calls into the controller. Incoming text is UTF-8, CP949 or
 * an OS path depending on the method, and is converted to QString here. Dialogs go through
 * dialogs_, which can be swapped.
 */
#include "ui/frmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QProgressBar>
#include <QButtonGroup>
#include <QMetaObject>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>

#include "ui/DisplayText.h"
#include "ui/UiTexts.h"

// Resources of a static library are registered only when something names them.
static void InitFormResources() { Q_INIT_RESOURCE(resources); }

namespace colvane {

// The form's constructor and destructor leave this pointer alone, so it is null until the code
// that creates the form assigns it.
Tfrm_Main* frm_Main = nullptr;

namespace {

// Fixed RGB values rather than palette roles, so these areas keep their colours whatever the
// desktop theme.
const QColor kMoneyGreen(192, 220, 192);
const QColor kOlive(128, 128, 0);
const QColor kTeal(0, 128, 128);
const QColor kScrollBar(200, 200, 200);

// Passes the length along because a string_view need not end in a zero byte.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Qt tries the families in order, so the two later ones step in where the first is not installed.
// The size is in pixels, not points, because the controls sit in fixed pixel rectangles: 11-pixel
// text has to fit labels 18 pixels high.
QFont KoreanFont(std::string_view family, bool bold) {
    QFont font;
    font.setFamilies({Utf8(family), QStringLiteral("NanumGothic"), QStringLiteral("Noto Sans CJK KR")});
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

QFont ControlFont(bool bold) { return KoreanFont(texts::kMalgunGothic, bold); }

// Sets two pairs of roles because widgets differ in which they draw with: labels and frames use
// Window and WindowText, the line edit uses Base and Text. Without autoFillBackground a plain
// child widget would let its parent's colour show through.
void Paint(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The parent owns the panel. Controls placed inside it use coordinates relative to its top left
// corner, not the window's.
QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry, const QColor& background) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setGeometry(geometry);
    Paint(panel, background, Qt::black);
    return panel;
}

// Makes a QLabel unless the caller names another label type, as the buttons do with ClickLabel.
// That type needs a constructor taking the parent and QLabel's setters.
template <class Label = QLabel>
Label* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& text, const QColor& background,
                 const QColor& foreground, bool bold, bool centred) {
    auto* label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setText(text);
    label->setFont(ControlFont(bold));
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    // Some of these labels show file and folder names. With Qt's automatic format, a name that
    // looks like HTML would be rendered as markup instead of shown as it is.
    label->setTextFormat(Qt::PlainText);
    Paint(label, background, foreground);
    return label;
}

}  // namespace

// The template choice under the application's QSettings.
class QtStoredChoices : public StoredChoices {
public:
    // An invalid QVariant means the key was never stored, which gives nullopt. A stored empty
    // string is still valid and comes back as an empty string, so callers can tell the two apart.
    std::optional<std::string> Read(std::string_view name) const override {
        const QVariant value = settings_.value(FromAscii(name));
        if (!value.isValid()) return std::nullopt;
        return value.toString().toStdString();
    }
    void Write(std::string_view name, std::string_view value) override {
        settings_.setValue(FromAscii(name), FromAscii(value));
    }

private:
    // The two names select where the settings are stored, so changing either one would leave
    // earlier choices behind. QSettings writes changes out by itself, from the event loop and on
    // destruction.
    mutable QSettings settings_{QStringLiteral("Colvane"), QStringLiteral("Colvane")};
};

// Starts with the real Qt dialogs, which SetDialogs may replace later. A null choices argument is
// replaced by the QSettings store before the controller gets its pointer, so that pointer is never
// null.
Tfrm_Main::Tfrm_Main(QWidget* owner, std::unique_ptr<StoredChoices> choices)
    : QWidget(owner), dialogs_(std::make_unique<QtFormDialogs>()), choices_(std::move(choices)) {
    // Must come before BuildControls, which loads the window icon and the button pictures from the
    // resources.
    InitFormResources();
    if (!choices_) choices_ = std::make_unique<QtStoredChoices>();
    BuildControls();
    BuildKeyboardAccess();
    // The controller gets a plain pointer to the store. choices_ is declared before controller_,
    // so it is still alive when the controller is destroyed.
    controller_ = std::make_unique<FormController>(*this, choices_.get());
    // Hooked up before FormCreate runs, so nothing the controller does from then on can end a
    // command unnoticed.
    controller_->onCommandEnded = [this] { emit commandEnded(); };
    FormCreate(this);
}

// The controller's worker posts to the form, so it ends before the form goes.
Tfrm_Main::~Tfrm_Main() { controller_.reset(); }

// Gives the public control pointers their first values; until it has run they are uninitialised.
// Qt's parent links own the widgets, so the form never deletes them by hand.
void Tfrm_Main::BuildControls() {
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(FromAscii(texts::kCaption));
    setWindowIcon(QIcon(QStringLiteral(":/images/colvane.png")));
    // CustomizeWindowHint turns off the default title bar buttons, and the hints after it bring
    // back just the title, the system menu and the close button. There is no minimise or maximise
    // button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The positions below are worked out for this size. The panels span x 5 to 607, the button
    // column 613 to 661, and the credit line takes the last 20 rows, 336 to 356.
    setFixedSize(667, 356);
    setFont(KoreanFont(texts::kGulim, false));
    Paint(this, Qt::black, Qt::white);

    OpenDialog = new QFileDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a typed name that does not exist, so a chosen path is no proof that the
    // file is there.
    OpenDialog->setFileMode(QFileDialog::AnyFile);
    OpenDialog->setNameFilter(QStringLiteral("CSV File(*.csv) (*.csv)"));
    OpenDialog->setDirectory(QStringLiteral("."));
    OpenDialog->setOption(QFileDialog::HideNameFilterDetails, true);  // shows just the description

    // The description keeps its "*.cpp/*.h"; the patterns after it list both kinds of file.
    SaveDialog = new QFileDialog(this);
    SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    SaveDialog->setNameFilter(QStringLiteral("CPP/H(*.cpp/*.h) (*.cpp *.h)"));
    SaveDialog->setDirectory(QStringLiteral("."));
    // The dialog returns the name of an existing file without asking about it first.
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    SaveDialog->setOption(QFileDialog::HideNameFilterDetails, true);

    Label9 = MakeLabel(this, "Label9", QRect(0, 336, 667, 20), Utf8(texts::kCredit), Qt::black, Qt::white, true, false);
    // MakeLabel offers left or centred text only, so right alignment is set afterwards.
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A thin bar on the credit line's empty left half: showing it moves no control.
    prg_IniGen = new QProgressBar(this);
    prg_IniGen->setObjectName(QStringLiteral("prg_IniGen"));
    // Created after Label9, so it lies on top of that label where the two overlap.
    prg_IniGen->setGeometry(5, 343, 300, 6);
    // The range matches the thousandths ShowProgress receives: a value of 250 fills a quarter of
    // the bar, 75 of its 300 pixels.
    prg_IniGen->setRange(0, 1000);
    prg_IniGen->setTextVisible(false);
    prg_IniGen->setStyleSheet(QStringLiteral("QProgressBar { background: rgb(48,48,48); border: none; }"
                                             "QProgressBar::chunk { background: rgb(0,160,160); }"));
    // A child that is not hidden explicitly would appear together with the window.
    prg_IniGen->hide();

    // The first three fields are references to the form's own pointer members, so the loop below
    // fills pnlFileLoad, imgFileLoad and the others by assigning through the table.
    struct ButtonParts {
        QFrame*& panel;
        ClickLabel*& image;
        ClickLabel*& caption;
        const char* panelName;
        const char* imageName;
        const char* captionName;
        int top;
        const char* text;
        const char* picture;
        void (Tfrm_Main::*handler)(QObject*);
    };
    // The tops are 66 apart: a 64-pixel panel and a gap of 2. The last button ends at 269 + 64 =
    // 333, level with the bottom of Panel1 at 195 + 138.
    const ButtonParts buttons[] = {
        {pnlFileLoad, imgFileLoad, lblFileLoad, "pnlFileLoad", "imgFileLoad", "lblFileLoad", 5, "File Load",
         ":/images/file_load.png", &Tfrm_Main::imgFileLoadClick},
        {pnlSaveAs, imgSaveAs, lblSaveAs, "pnlSaveAs", "imgSaveAs", "lblSaveAs", 71, "Save As", ":/images/save_as.png",
         &Tfrm_Main::imgSaveAsClick},
        {pnlCppGen, imgCppGen, lblCppGen, "pnlCppGen", "imgCppGen", "lblCppGen", 137, "Cpp Gen", ":/images/cpp_gen.png",
         &Tfrm_Main::imgCppGenClick},
        {pnlIniGen, imgIniGen, lblIniGen, "pnlIniGen", "imgIniGen", "lblIniGen", 203, "Ini Gen", ":/images/ini_gen.png",
         &Tfrm_Main::imgIniGenClick},
        {pnlExit, imgExit, lblExit, "pnlExit", "imgExit", "lblExit", 269, "Exit", ":/images/exit.png",
         &Tfrm_Main::imgExitClick},
    };
    for (const ButtonParts& b : buttons) {
        b.panel = MakePanel(this, b.panelName, QRect(613, b.top, 48, 64), Qt::black);
        // The 48-pixel picture and the 16-pixel caption under it fill the 64-pixel panel. The
        // empty text is replaced by the pixmap on the next line.
        b.image = MakeLabel<ClickLabel>(b.panel, b.imageName, QRect(0, 0, 48, 48), QString(), Qt::black, Qt::white,
                                        false, true);
        b.image->setPixmap(QPixmap(QLatin1String(b.picture)));
        b.caption = MakeLabel<ClickLabel>(b.panel, b.captionName, QRect(0, 48, 48, 16), QLatin1String(b.text),
                                          Qt::black, Qt::white, true, true);
        b.caption->setWordWrap(true);
        for (ClickLabel* part : {b.image, b.caption}) {
            part->setCursor(Qt::PointingHandCursor);
            // Captures the part and the handler by value, because the table and the loop variable
            // are gone by the time a click arrives. Picture and caption both lead to the same
            // handler.
            connect(part, &ClickLabel::clicked, this, [this, part, handler = b.handler] { (this->*handler)(part); });
        }
    }

    Panel1 = MakePanel(this, "Panel1", QRect(5, 195, 602, 138), Qt::white);
    lst_Status = new QListWidget(Panel1);
    lst_Status->setObjectName(QStringLiteral("lst_Status"));
    // Starts under the 18-pixel heading and fills the panel, 18 + 120 = 138. At the 13-pixel row
    // height set in AppendLogLine, about nine lines are visible.
    lst_Status->setGeometry(0, 18, 602, 120);
    lst_Status->setFont(ControlFont(true));
    lst_Status->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one row and reuse the result, which keeps a long log cheap. It holds
    // only while every row has the same height, as AppendLogLine ensures.
    lst_Status->setUniformItemSizes(true);
    lst_Status->setSelectionMode(QAbstractItemView::SingleSelection);
    lst_Status->setFocusPolicy(Qt::ClickFocus);  // taking the first focus would mark line 0 as current
    Label8 = MakeLabel(Panel1, "Label8", QRect(0, 0, 602, 18), QStringLiteral("Log Monitor"), kTeal, Qt::black, true,
                       true);

    Panel2 = MakePanel(this, "Panel2", QRect(5, 5, 602, 60), Qt::white);
    Panel3 = MakePanel(this, "Panel3", QRect(5, 68, 602, 124), Qt::white);
    Label7 = MakeLabel(Panel3, "Label7", QRect(0, 0, 602, 18), QStringLiteral("     Save Setting"), kOlive, Qt::black,
                       true, true);

    rgbToolSelect = new RadioGroup(QStringLiteral("Tool Select"), {QStringLiteral("VCL(Codegear)"), QStringLiteral("MFC(M$)")},
                                   2, Panel3);
    rgbToolSelect->setObjectName(QStringLiteral("rgbToolSelect"));
    rgb_VCL = new RadioGroup(QStringLiteral(" Ini File Function Select"),
                             {QStringLiteral("Standard Function Use"), QStringLiteral("VCL Function Use")}, 2, Panel3);
    rgb_VCL->setObjectName(QStringLiteral("rgb_VCL"));
    rgbToolSelect->setGeometry(5, 21, 244, 40);
    rgb_VCL->setGeometry(256, 21, 341, 40);
    for (RadioGroup* group : {rgbToolSelect, rgb_VCL}) {
        group->setFont(ControlFont(true));
        // A style sheet on the group stops the font reaching its items, so they get it directly.
        for (int i = 0; i < group->count(); ++i) group->item(i)->setFont(ControlFont(true));
        Paint(group, Qt::white, Qt::black);
        // Done before the signals are connected below, so no handler can run while controller_ is
        // still null.
        group->setItemIndex(0);
    }
    // The lambdas drop the signal's arguments; the handlers read the chosen index back from the
    // group.
    connect(rgbToolSelect, &RadioGroup::itemSelected, this, [this] { rgbToolSelectClick(rgbToolSelect); });
    connect(rgb_VCL, &RadioGroup::itemSelected, this, [this] { rgb_VCLClick(rgb_VCL); });

    Label2 = MakeLabel(Panel3, "Label2", QRect(5, 67, 75, 18), QStringLiteral("Class Name"), Qt::black, Qt::white,
                       false, true);
    edt_SaveFile = new QLineEdit(Panel3);
    edt_SaveFile->setObjectName(QStringLiteral("edt_SaveFile"));
    edt_SaveFile->setGeometry(81, 67, 310, 18);
    edt_SaveFile->setFrame(false);
    edt_SaveFile->setReadOnly(true);  // it shows the class name; typing changed nothing
    edt_SaveFile->setFont(ControlFont(false));
    edt_SaveFile->setTextMargins(2, 0, 2, 0);
    Paint(edt_SaveFile, Qt::black, Qt::white);
    lblTemplates = MakeLabel(Panel3, "lblTemplates", QRect(395, 67, 62, 18), QStringLiteral("Templates"), Qt::black,
                             Qt::white, false, true);
    grpTemplates = new QButtonGroup(this);
    rdbClassic = new QRadioButton(QStringLiteral("Classic"), Panel3);
    rdbMended = new QRadioButton(QStringLiteral("Mended"), Panel3);
    rdbClassic->setObjectName(QStringLiteral("rdbClassic"));
    rdbMended->setObjectName(QStringLiteral("rdbMended"));
    rdbClassic->setGeometry(461, 67, 64, 18);
    rdbMended->setGeometry(527, 67, 70, 18);
    // Drawn as the radio groups' items are: black on white.
    for (QRadioButton* item : {rdbClassic, rdbMended}) {
        item->setFont(ControlFont(true));
        Paint(item, Qt::white, Qt::black);
    }
    rdbClassic->setToolTip(QStringLiteral("The class as Colvane has always written it"));
    rdbMended->setToolTip(QStringLiteral("The class mended so that it compiles and reads back what it saves"));
    // These ids are the template numbers exchanged with the controller: rdbTemplatesClick sends
    // the checked id and ShowChoices looks a button up by it. Changing them changes what the
    // controller is told.
    grpTemplates->addButton(rdbClassic, 0);
    grpTemplates->addButton(rdbMended, 1);
    // Checked before the connection below for the same reason as the groups' first index: there is
    // no controller yet.
    rdbClassic->setChecked(true);
    // Switching from Classic to Mended toggles both buttons, giving (0, false) and (1, true). The
    // test passes on just the second, so one switch makes one call.
    connect(grpTemplates, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) rdbTemplatesClick(grpTemplates);
    });
    Label4 = MakeLabel(Panel3, "Label4", QRect(5, 86, 75, 18), QStringLiteral("Directory"), Qt::black, Qt::white,
                       false, true);
    lbl_SaveDir = MakeLabel(Panel3, "lbl_SaveDir", QRect(81, 86, 516, 18), QString(), Qt::black, Qt::white, false,
                            false);
    Label6 = MakeLabel(Panel3, "Label6", QRect(5, 105, 75, 18), QStringLiteral("File Name"), Qt::black, Qt::white,
                       false, true);
    lbl_SaveFileName = MakeLabel(Panel3, "lbl_SaveFileName", QRect(81, 105, 516, 18), QString(), Qt::black, Qt::white,
                                 false, false);

    Label5 = MakeLabel(Panel2, "Label5", QRect(0, 0, 602, 18), QStringLiteral("     Load Setting"), kMoneyGreen,
                       Qt::black, true, true);
    Label3 = MakeLabel(Panel2, "Label3", QRect(3, 20, 75, 18), QStringLiteral("Direcroty"), kScrollBar, Qt::black,
                       true, true);
    lbl_LoadDir = MakeLabel(Panel2, "lbl_LoadDir", QRect(79, 20, 520, 18), QString(), kScrollBar, Qt::black, true,
                            false);
    Label1 = MakeLabel(Panel2, "Label1", QRect(3, 40, 75, 18), QStringLiteral("File Name "), kScrollBar, Qt::black,
                       true, true);
    lbl_LoadFileName = MakeLabel(Panel2, "lbl_LoadFileName", QRect(79, 40, 520, 18), QString(), kScrollBar, Qt::black,
                                 true, false);
    // Keeps the paths and names three pixels off the edge of their coloured boxes.
    for (QLabel* shown : {lbl_LoadDir, lbl_LoadFileName, lbl_SaveDir, lbl_SaveFileName}) shown->setIndent(3);
}


// The image takes the focus for its button; the caption only repeats the click.
void Tfrm_Main::BuildKeyboardAccess() {
    // Holds copies of the pointers, unlike the table in BuildControls, so the members must already
    // be filled when this runs.
    struct Access {
        ClickLabel* image;
        ClickLabel* caption;
        const char* name;
        const char* tip;
        QKeySequence keys;
        void (Tfrm_Main::*handler)(QObject*);
    };
    // The order of the rows is also the order in which Tab visits the buttons.
    const Access buttons[] = {
        {imgFileLoad, lblFileLoad, "File Load", "Load a CSV definition (Ctrl+O)", QKeySequence(Qt::CTRL | Qt::Key_O),
         &Tfrm_Main::imgFileLoadClick},
        {imgSaveAs, lblSaveAs, "Save As", "Choose where the .h, .cpp and .ini go (Ctrl+S)",
         QKeySequence(Qt::CTRL | Qt::Key_S), &Tfrm_Main::imgSaveAsClick},
        {imgCppGen, lblCppGen, "Cpp Gen", "Write the class: the .h and .cpp (Ctrl+G)",
         QKeySequence(Qt::CTRL | Qt::Key_G), &Tfrm_Main::imgCppGenClick},
        {imgIniGen, lblIniGen, "Ini Gen", "Write the INI file (Ctrl+I)", QKeySequence(Qt::CTRL | Qt::Key_I),
         &Tfrm_Main::imgIniGenClick},
        {imgExit, lblExit, "Exit", "Quit Colvane (Ctrl+Q)", QKeySequence(Qt::CTRL | Qt::Key_Q),
         &Tfrm_Main::imgExitClick},
    };
    QWidget* previous = nullptr;
    for (const Access& b : buttons) {
        b.image->setFocusPolicy(Qt::StrongFocus);
        b.caption->setFocusPolicy(Qt::NoFocus);
        for (ClickLabel* part : {b.image, b.caption}) {
            // The picture carries no text of its own, so a screen reader depends on the accessible
            // name and description given here.
            part->setToolTip(QLatin1String(b.tip));
            part->setAccessibleName(QLatin1String(b.name));
            part->setAccessibleDescription(QLatin1String(b.tip));
        }
        // Belongs to the form and works while its window is active, wherever the focus is inside
        // it. It calls the handler directly rather than through the label, so it does not depend
        // on the label's enabled state.
        auto* shortcut = new QShortcut(b.keys, this);
        shortcut->setObjectName(QLatin1String(b.name));
        connect(shortcut, &QShortcut::activated, this, [this, image = b.image, handler = b.handler] {
            (this->*handler)(image);
        });
        // Qt builds the tab order from pairs, each call placing the second widget after the first.
        // The first button has no predecessor and so makes no call.
        if (previous != nullptr) setTabOrder(previous, b.image);
        previous = b.image;
    }
    // Then the choices, left to right: the arrow keys move within each one.
    for (QWidget* next : std::initializer_list<QWidget*>{rgbToolSelect->item(0), rgbToolSelect->item(1), rdbClassic,
                                                         rdbMended, rgb_VCL->item(0), rgb_VCL->item(1)}) {
        next->setFocusPolicy(Qt::StrongFocus);
        // On the first pass previous is still imgExit, so the choices continue the buttons' chain
        // without a break.
        setTabOrder(previous, next);
        previous = next;
    }
    // Starts the user at the head of the tab chain just built.
    imgFileLoad->setFocus();
}

// A null argument is ignored, so dialogs_ always points to something and the methods below can use
// it unchecked. The old object is destroyed here, which ends the life of a reference obtained
// earlier from Dialogs().
void Tfrm_Main::SetDialogs(std::unique_ptr<FormDialogs> dialogs) {
    if (dialogs) dialogs_ = std::move(dialogs);
}

// The handlers ignore their sender, so a shortcut, a label or a direct call may pass anything,
// even null. They do need controller_, so none may run before the constructor has created it.
void Tfrm_Main::FormCreate(QObject*) { controller_->FormCreate(); }
void Tfrm_Main::rgb_VCLClick(QObject*) { controller_->IniFunctionChosen(rgb_VCL->itemIndex()); }
void Tfrm_Main::rgbToolSelectClick(QObject*) { controller_->ToolChosen(rgbToolSelect->itemIndex()); }
// checkedId would be -1 with no button checked. The connection calls this only for a button that
// has just become checked, so the id is 0 or 1 there.
void Tfrm_Main::rdbTemplatesClick(QObject*) { controller_->TemplatesChosen(grpTemplates->checkedId()); }
void Tfrm_Main::imgFileLoadClick(QObject*) { controller_->FileLoadClicked(); }
void Tfrm_Main::imgSaveAsClick(QObject*) { controller_->SaveAsClicked(); }
void Tfrm_Main::imgCppGenClick(QObject*) { controller_->CppGenClicked(); }
void Tfrm_Main::imgIniGenClick(QObject*) { controller_->IniGenClicked(); }
void Tfrm_Main::imgExitClick(QObject*) { controller_->ExitClicked(); }

void Tfrm_Main::LoadDefinition(const QString& chosen) { controller_->LoadDefinition(ToOsPath(chosen)); }

// The controller decides whether the window may close. On a refusal the event has to be ignored
// explicitly, because a close event starts out accepted and Qt would close the window.
void Tfrm_Main::closeEvent(QCloseEvent* event) {
    if (controller_->CloseRequested()) QWidget::closeEvent(event);
    else event->ignore();
}

void Tfrm_Main::ShowLoadedFile(std::string_view folder, std::string_view name) {
    lbl_LoadDir->setText(FromOsPath(folder));
    lbl_LoadFileName->setText(FromOsPath(name));
}

void Tfrm_Main::ShowSaveLocation(std::string_view folder, std::string_view names) {
    lbl_SaveDir->setText(FromOsPath(folder));
    lbl_SaveFileName->setText(FromOsPath(names));
}

void Tfrm_Main::ShowClassName(std::string_view cp949) {
    // Read-only stops the user's typing but not setText or clear, so the box can still be filled
    // from here.
    if (cp949.empty()) edt_SaveFile->clear();
    else edt_SaveFile->setText(FromCp949(cp949));
}

void Tfrm_Main::AppendLogLine(std::string_view cp949) {
    // The list follows its newest line unless the user has scrolled up to read; it never selects.
    const QScrollBar* bar = lst_Status->verticalScrollBar();
    // Has to be read before the line is added. With value and maximum both 12, a new line can
    // raise the maximum to 13, and the test would then wrongly say that the user had scrolled up.
    // An empty list gives 0 >= 0 and counts as being at the end.
    const bool atEnd = bar->value() >= bar->maximum();
    auto* item = new QListWidgetItem(FromCp949(cp949));
    // Fixes the row height at 13 pixels. The zero width asks for no horizontal room, so a long
    // line does not widen the list's contents.
    item->setSizeHint(QSize(0, 13));
    lst_Status->addItem(item);
    if (atEnd) lst_Status->scrollToBottom();
}

// Set without the groups' signals: the controller already holds these values.
void Tfrm_Main::ShowChoices(int tool, int iniFunction, int templates) {
    {
        const QSignalBlocker blockTool(rgbToolSelect);
        rgbToolSelect->setItemIndex(tool);
    }
    {
        const QSignalBlocker blockIni(rgb_VCL);
        rgb_VCL->setItemIndex(iniFunction);
    }
    // idToggled comes from the group, so blocking the group is enough to keep rdbTemplatesClick
    // from running. The buttons still update and exclude each other as usual.
    const QSignalBlocker blockTemplates(grpTemplates);
    // button() returns null for an id the group does not have, in which case the current choice
    // stays.
    if (QAbstractButton* item = grpTemplates->button(templates)) item->setChecked(true);
}

void Tfrm_Main::ShowIniFunctionChoice(bool visible) {
    rgb_VCL->setVisible(visible);
    rgb_VCL->update();
    rgbToolSelect->update();
}

void Tfrm_Main::EnableChoices(bool enabled) {
    // The template buttons are listed one by one because QButtonGroup is not a widget and has no
    // enabled state to pass on.
    for (QWidget* part : std::initializer_list<QWidget*>{rgbToolSelect, rgb_VCL, rdbClassic, rdbMended, lblTemplates})
        part->setEnabled(enabled);
}

void Tfrm_Main::EnableCommand(FormCommand command, bool enabled) {
    // The command's numeric value is the index, so the rows must follow the order of FormCommand's
    // values: value 2 picks the Cpp Gen pair. The index is not range-checked, so a new command
    // needs its own row.
    const std::pair<ClickLabel*, ClickLabel*> parts[] = {
        {imgFileLoad, lblFileLoad}, {imgSaveAs, lblSaveAs}, {imgCppGen, lblCppGen},
        {imgIniGen, lblIniGen},     {imgExit, lblExit},
    };
    const auto& [image, caption] = parts[static_cast<int>(command)];
    image->setEnabled(enabled);
    caption->setEnabled(enabled);
}

// No value hides the bar, while 0 shows it empty.
void Tfrm_Main::ShowProgress(std::optional<int> permille) {
    if (!permille) {
        prg_IniGen->hide();
        return;
    }
    // Set before showing, so the bar does not appear with the value of an earlier run.
    // QProgressBar ignores values outside 0 to 1000.
    prg_IniGen->setValue(*permille);
    prg_IniGen->show();
}

// One dialog object serves every call, so the folder is set again each time; an empty folder means
// the current directory. nullopt means that no file was chosen, and otherwise the path is returned
// in OS form.
std::optional<std::string> Tfrm_Main::ChooseOpenPath(const std::string& folder) {
    OpenDialog->setDirectory(folder.empty() ? QStringLiteral(".") : FromOsPath(folder));
    const std::optional<QString> chosen = dialogs_->OpenFile(*OpenDialog);
    if (!chosen) return std::nullopt;
    return ToOsPath(*chosen);
}

std::optional<std::string> Tfrm_Main::ChooseSavePath(const std::string& folder, std::string_view proposedCp949) {
    SaveDialog->setDirectory(folder.empty() ? QStringLiteral(".") : FromOsPath(folder));
    // Two encodings meet in this call: the folder is an OS path, but the proposed name is CP949
    // and needs its own conversion.
    const std::optional<QString> chosen = dialogs_->SaveFile(*SaveDialog, FromCp949(proposedCp949));
    if (!chosen) return std::nullopt;
    return ToOsPath(*chosen);
}

void Tfrm_Main::Warn(std::string_view text, std::string_view place) { dialogs_->Warning(this, Utf8(text), Utf8(place)); }

void Tfrm_Main::ShowError(std::string_view text, std::string_view place) {
    dialogs_->Error(this, Utf8(text), Utf8(place));
}

bool Tfrm_Main::Ask(std::string_view text) { return dialogs_->Ask(this, Utf8(text)); }

void Tfrm_Main::DismissQuestion() { dialogs_->DismissQuestion(); }

// Lets the worker thread reach the form. The call is queued and runs later on the form's thread,
// never inside Post itself, even when posted from that thread. Since the form is the context
// object, calls still waiting when it is destroyed are dropped.
void Tfrm_Main::Post(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

// Ends the event loop with result 1 and sends no close event, so closeEvent is not consulted on
// this way out.
void Tfrm_Main::QuitByExit() { QCoreApplication::exit(1); }

// Goes through closeEvent, so the controller is asked again and must answer true by then for the
// window to close.
void Tfrm_Main::CloseWindow() { close(); }

}  // namespace colvane
