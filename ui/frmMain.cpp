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
#include <QStandardPaths>

#include <algorithm>
#include <map>
#include <vector>

#include "ui/DisplayText.h"
#include "ui/form/FormLayout.h"
#include "ui/UiTexts.h"

// Resources of a static library are registered only when something names them.
static void InitFormResources() { Q_INIT_RESOURCE(resources); }

namespace colvane {

// The form's constructor and destructor leave this pointer alone, so it is null until the code
// that creates the form assigns it.
Tfrm_Main* frm_Main = nullptr;

namespace {

QRect Geometry(layout::Rect place) { return QRect(place.left, place.top, place.width, place.height); }

QColor Colour(layout::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Passes the length along because a string_view need not end in a zero byte.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QFont KoreanFont(std::string_view family, bool bold) {
    QFont font;
    font.setFamilies({Utf8(family), QStringLiteral("NanumGothic"), QStringLiteral("Noto Sans CJK KR")});
    font.setPixelSize(layout::kFontPixels);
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
    // ~/.config/Colvane/Colvane.conf, named in full: the program entry sends the native format's
    // user settings, where Qt's file dialogs keep their history, nowhere.
    mutable QSettings settings_{
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Colvane/Colvane.conf"),
        QSettings::IniFormat};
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

void Tfrm_Main::BuildControls() {
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(FromAscii(layout::kCaption));
    setWindowIcon(QIcon(QStringLiteral(":/images/colvane.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    setFont(KoreanFont(texts::kGulim, false));
    Paint(this, Qt::black, Qt::white);

    OpenDialog = new QFileDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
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
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    SaveDialog->setOption(QFileDialog::HideNameFilterDetails, true);

    // The three white panels first: every other control stands in one of them or in the form.
    std::map<layout::Parent, QWidget*> parents{{layout::Parent::Form, this}};
    for (const layout::PanelPlace& p : layout::Panels()) {
        parents[p.panel] = MakePanel(this, p.name, Geometry(p.place), Qt::white);
    }
    Panel2 = static_cast<QFrame*>(parents[layout::Parent::LoadPanel]);
    Panel3 = static_cast<QFrame*>(parents[layout::Parent::SavePanel]);
    Panel1 = static_cast<QFrame*>(parents[layout::Parent::LogPanel]);

    std::map<std::string_view, QLabel*> labels;
    for (const layout::LabelPlace& l : layout::Labels()) {
        QLabel* label = MakeLabel(parents[l.parent], l.name, Geometry(l.place), Utf8(l.text), Colour(l.background),
                                  Colour(l.colour), l.bold, l.align == layout::Align::Centre);
        if (l.align == layout::Align::Right) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (l.align == layout::Align::Left) label->setIndent(layout::kTextIndent);
        labels[l.name] = label;
    }
    Label5 = labels["Label5"];
    Label3 = labels["Label3"];
    lbl_LoadDir = labels["lbl_LoadDir"];
    Label1 = labels["Label1"];
    lbl_LoadFileName = labels["lbl_LoadFileName"];
    Label7 = labels["Label7"];
    Label2 = labels["Label2"];
    Label4 = labels["Label4"];
    lbl_SaveDir = labels["lbl_SaveDir"];
    Label6 = labels["Label6"];
    lbl_SaveFileName = labels["lbl_SaveFileName"];
    Label8 = labels["Label8"];
    Label9 = labels["Label9"];

    prg_IniGen = new QProgressBar(this);
    prg_IniGen->setObjectName(QLatin1String(layout::kProgressBar.name));
    prg_IniGen->setGeometry(Geometry(layout::kProgressBar.place));
    prg_IniGen->setRange(0, 1000);
    prg_IniGen->setTextVisible(false);
    prg_IniGen->setStyleSheet(QStringLiteral("QProgressBar { background: rgb(48,48,48); border: none; }"
                                             "QProgressBar::chunk { background: rgb(0,160,160); }"));
    prg_IniGen->hide();

    using Handler = void (Tfrm_Main::*)(QObject*);
    const std::pair<QFrame**, std::pair<ClickLabel**, ClickLabel**>> buttonParts[] = {
        {&pnlFileLoad, {&imgFileLoad, &lblFileLoad}}, {&pnlSaveAs, {&imgSaveAs, &lblSaveAs}},
        {&pnlCppGen, {&imgCppGen, &lblCppGen}},       {&pnlIniGen, {&imgIniGen, &lblIniGen}},
        {&pnlExit, {&imgExit, &lblExit}},
    };
    const Handler handlers[] = {&Tfrm_Main::imgFileLoadClick, &Tfrm_Main::imgSaveAsClick, &Tfrm_Main::imgCppGenClick,
                                &Tfrm_Main::imgIniGenClick, &Tfrm_Main::imgExitClick};
    for (const layout::ButtonPlace& b : layout::Buttons()) {
        const auto index = static_cast<std::size_t>(b.command);
        QFrame*& panel = *buttonParts[index].first;
        ClickLabel*& image = *buttonParts[index].second.first;
        ClickLabel*& caption = *buttonParts[index].second.second;
        panel = MakePanel(this, b.panel, Geometry(b.place), Qt::black);
        image = MakeLabel<ClickLabel>(panel, b.image, Geometry(layout::kButtonImage), QString(), Qt::black, Qt::white,
                                      false, true);
        image->setPixmap(QPixmap(QStringLiteral(":/images/%1.png").arg(QLatin1String(b.picture))));
        caption = MakeLabel<ClickLabel>(panel, b.caption, Geometry(layout::kButtonCaption), Utf8(b.text), Qt::black,
                                        Qt::white, true, true);
        caption->setWordWrap(true);
        for (ClickLabel* part : {image, caption}) {
            part->setCursor(Qt::PointingHandCursor);
            connect(part, &ClickLabel::clicked, this, [this, part, handler = handlers[index]] { (this->*handler)(part); });
        }
    }

    lst_Status = new QListWidget(Panel1);
    lst_Status->setObjectName(QLatin1String(layout::kLogMonitor.name));
    lst_Status->setGeometry(Geometry(layout::kLogMonitor.place));
    lst_Status->setFont(ControlFont(true));
    lst_Status->setFrameShape(QFrame::NoFrame);
    lst_Status->setSelectionMode(QAbstractItemView::SingleSelection);
    lst_Status->setFocusPolicy(Qt::ClickFocus);  // taking the first focus would mark line 0 as current
    // A long line is shown whole: the list scrolls sideways instead of cutting it.
    lst_Status->setTextElideMode(Qt::ElideNone);
    lst_Status->setWordWrap(false);
    lst_Status->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lst_Status->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Label8->raise();

    const auto group = [this](const layout::ChoicePlace& c) {
        auto* made = new RadioGroup(Utf8(c.caption), {Utf8(c.items[0]), Utf8(c.items[1])}, 2, Panel3);
        made->setObjectName(QLatin1String(c.name));
        made->setGeometry(Geometry(c.place));
        made->setFont(ControlFont(true));
        // A style sheet on the group stops the font reaching its items, so they get it directly.
        for (int i = 0; i < made->count(); ++i) made->item(i)->setFont(ControlFont(true));
        Paint(made, Qt::white, Qt::black);
        made->setItemIndex(0);
        return made;
    };
    rgbToolSelect = group(layout::ChoiceOf(layout::Choice::Tool));
    rgb_VCL = group(layout::ChoiceOf(layout::Choice::IniFunction));
    connect(rgbToolSelect, &RadioGroup::itemSelected, this, [this] { rgbToolSelectClick(rgbToolSelect); });
    connect(rgb_VCL, &RadioGroup::itemSelected, this, [this] { rgb_VCLClick(rgb_VCL); });

    edt_SaveFile = new QLineEdit(Panel3);
    edt_SaveFile->setObjectName(QLatin1String(layout::kClassNameBox.name));
    edt_SaveFile->setGeometry(Geometry(layout::kClassNameBox.place));
    edt_SaveFile->setFrame(false);
    edt_SaveFile->setReadOnly(true);  // it shows the class name; typing changed nothing
    edt_SaveFile->setFont(ControlFont(false));
    edt_SaveFile->setTextMargins(2, 0, 2, 0);
    Paint(edt_SaveFile, Qt::black, Qt::white);

    const layout::ChoicePlace& templates = layout::ChoiceOf(layout::Choice::Templates);
    lblTemplates = MakeLabel(Panel3, templates.name, Geometry(templates.place), Utf8(templates.caption), Qt::black,
                             Qt::white, false, true);
    grpTemplates = new QButtonGroup(this);
    QRadioButton* items[2] = {};
    for (int i = 0; i < 2; ++i) {
        items[i] = new QRadioButton(Utf8(templates.items[i]), Panel3);
        items[i]->setObjectName(QLatin1String(templates.itemNames[i]));
        items[i]->setGeometry(Geometry(templates.itemPlaces[i]));
        items[i]->setToolTip(Utf8(templates.tips[i]));
        // Drawn as the radio groups' items are: black on white.
        items[i]->setFont(ControlFont(true));
        Paint(items[i], Qt::white, Qt::black);
        grpTemplates->addButton(items[i], i);
    }
    rdbClassic = items[0];
    rdbMended = items[1];
    rdbClassic->setChecked(true);
    connect(grpTemplates, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) rdbTemplatesClick(grpTemplates);
    });
}

// The image takes the focus for its button; the caption only repeats the click.
void Tfrm_Main::BuildKeyboardAccess() {
    using Handler = void (Tfrm_Main::*)(QObject*);
    const std::pair<ClickLabel*, ClickLabel*> parts[] = {
        {imgFileLoad, lblFileLoad}, {imgSaveAs, lblSaveAs}, {imgCppGen, lblCppGen},
        {imgIniGen, lblIniGen},     {imgExit, lblExit},
    };
    const Handler handlers[] = {&Tfrm_Main::imgFileLoadClick, &Tfrm_Main::imgSaveAsClick, &Tfrm_Main::imgCppGenClick,
                                &Tfrm_Main::imgIniGenClick, &Tfrm_Main::imgExitClick};
    for (const layout::ButtonPlace& b : layout::Buttons()) {
        const auto index = static_cast<std::size_t>(b.command);
        ClickLabel* image = parts[index].first;
        ClickLabel* caption = parts[index].second;
        image->setFocusPolicy(Qt::StrongFocus);
        caption->setFocusPolicy(Qt::NoFocus);
        for (ClickLabel* part : {image, caption}) {
            part->setToolTip(Utf8(b.tip));
            part->setAccessibleName(Utf8(b.text));
            part->setAccessibleDescription(Utf8(b.tip));
        }
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(b.key)), this);
        shortcut->setObjectName(Utf8(b.text));
        connect(shortcut, &QShortcut::activated, this, [this, image, handler = handlers[index]] {
            (this->*handler)(image);
        });
    }
    // The arrow keys move within each choice; Tab goes to its items in turn.
    QWidget* previous = nullptr;
    for (const layout::FocusStop stop : layout::TabOrder()) {
        std::vector<QWidget*> stops;
        switch (stop) {
            case layout::FocusStop::FileLoad: stops = {imgFileLoad}; break;
            case layout::FocusStop::SaveAs: stops = {imgSaveAs}; break;
            case layout::FocusStop::CppGen: stops = {imgCppGen}; break;
            case layout::FocusStop::IniGen: stops = {imgIniGen}; break;
            case layout::FocusStop::Exit: stops = {imgExit}; break;
            case layout::FocusStop::Tool: stops = {rgbToolSelect->item(0), rgbToolSelect->item(1)}; break;
            case layout::FocusStop::IniFunction: stops = {rgb_VCL->item(0), rgb_VCL->item(1)}; break;
            case layout::FocusStop::Templates: stops = {rdbClassic, rdbMended}; break;
        }
        for (QWidget* next : stops) {
            next->setFocusPolicy(Qt::StrongFocus);
            if (previous != nullptr) setTabOrder(previous, next);
            previous = next;
        }
    }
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
    const bool atEnd = bar->value() >= bar->maximum();
    auto* item = new QListWidgetItem(FromCp949(cp949));
    // As wide as its text, so that the list scrolls sideways to a long line's end.
    const int width = lst_Status->fontMetrics().horizontalAdvance(item->text()) + 8;
    item->setSizeHint(QSize(width, layout::kLogLineHeight));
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
    const std::initializer_list<QWidget*> parts{rgbToolSelect, rgb_VCL, rdbClassic, rdbMended, lblTemplates};
    // As for a button: a choice that had the focus leaves it to the form, not to Exit.
    const QWidget* focused = focusWidget();
    if (!enabled && focused != nullptr && focused->hasFocus() &&
        std::any_of(parts.begin(), parts.end(), [focused](QWidget* part) { return part->isAncestorOf(focused) || part == focused; }))
        setFocus(Qt::OtherFocusReason);
    for (QWidget* part : parts) part->setEnabled(enabled);
}

void Tfrm_Main::EnableCommand(FormCommand command, bool enabled) {
    const std::pair<ClickLabel*, ClickLabel*> parts[] = {
        {imgFileLoad, lblFileLoad}, {imgSaveAs, lblSaveAs}, {imgCppGen, lblCppGen},
        {imgIniGen, lblIniGen},     {imgExit, lblExit},
    };
    const auto& [image, caption] = parts[static_cast<int>(command)];
    // Disabled, the focused picture would pass the focus on along the chain, to Exit; it waits
    // on the form itself instead, where Enter and Space do nothing.
    if (!enabled && image->hasFocus()) setFocus(Qt::OtherFocusReason);
    image->setEnabled(enabled);
    caption->setEnabled(enabled);
}

void Tfrm_Main::FocusCommand(FormCommand command) {
    ClickLabel* const images[] = {imgFileLoad, imgSaveAs, imgCppGen, imgIniGen, imgExit};
    ClickLabel* image = images[static_cast<int>(command)];
    if (image->isEnabled()) image->setFocus(Qt::OtherFocusReason);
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
