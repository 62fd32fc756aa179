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
#include <QRadioButton>
#include <QScrollBar>
#include <QThread>
#include <algorithm>
#include <exception>
#include <thread>

#include "codegen/CodegenTexts.h"
#include "codegen/CppGeneration.h"
#include "definition/CheckReport.h"
#include "definition/DefinitionFindings.h"
#include "definition/TextEncoding.h"
#include "definition/Definition.h"
#include "inifile/IniGeneration.h"
#include "inifile/IniTexts.h"
#include "platform/PathParts.h"
#include "platform/SystemNames.h"
#include "platform/WholeFile.h"
#include "ui/DisplayText.h"
#include "ui/UiTexts.h"

// Resources of a static library are registered only when something names them.
static void InitFormResources() { Q_INIT_RESOURCE(resources); }

namespace colvane {

Tfrm_Main* frm_Main = nullptr;

namespace {

// What colvane-gen --check finds, ahead of the command's own lines, as every run of colvane-gen
// prints it: "Config.csv:3: warning: ...", untimed, in CP949 as every log line.
void LogFindings(const Log& log, const Definition& definition, const std::string& className) {
    if (definition.failure()) return;  // the command reports that itself
    const std::string shown = SystemTextToCp949(FileNamePart(definition.path())).value_or(std::string());
    for (const CheckFinding& finding : DefinitionFindings(definition, className, false))
        log.Untimed(WarningMessage(shown, finding.line, finding.text));
}

const QColor kMoneyGreen(192, 220, 192);
const QColor kOlive(128, 128, 0);
const QColor kTeal(0, 128, 128);
const QColor kScrollBar(200, 200, 200);

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QFont KoreanFont(std::string_view family, bool bold) {
    QFont font;
    font.setFamilies({Utf8(family), QStringLiteral("NanumGothic"), QStringLiteral("Noto Sans CJK KR")});
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

QFont ControlFont(bool bold) { return KoreanFont(texts::kMalgunGothic, bold); }

void Paint(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry, const QColor& background) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setGeometry(geometry);
    Paint(panel, background, Qt::black);
    return panel;
}

template <class Label = QLabel>
Label* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& text, const QColor& background,
                 const QColor& foreground, bool bold, bool centred) {
    auto* label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setText(text);
    label->setFont(ControlFont(bold));
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    Paint(label, background, foreground);
    return label;
}

// Disables a button's image and caption while a command checks its preconditions, whichever
// way that ends; a command that goes on to the worker hands the enabling over to the run's end.
class BusyButton {
public:
    BusyButton(QWidget* image, QWidget* caption) : image_(image), caption_(caption) {
        image_->setEnabled(false);
        caption_->setEnabled(false);
    }
    ~BusyButton() {
        if (!handedOver_) {
            image_->setEnabled(true);
            caption_->setEnabled(true);
        }
    }
    void HandOver() { handedOver_ = true; }
    BusyButton(const BusyButton&) = delete;
    BusyButton& operator=(const BusyButton&) = delete;

private:
    QWidget* image_;
    QWidget* caption_;
    bool handedOver_ = false;
};

QString FailureText(std::string_view pattern, const Failure& failure) {
    return FromAscii(pattern).arg(FromOsPath(failure.file), QString::fromLocal8Bit(failure.cause.c_str()));
}

// "FILE:LINE:COL" beneath a message box's text, as far as they are known.
QString FailurePlace(const Failure& failure) {
    if (failure.file.empty()) return QString();
    QString place = FromOsPath(failure.file);
    if (failure.line != 0) place += QStringLiteral(":%1").arg(failure.line);
    if (failure.line != 0 && failure.column != 0) place += QStringLiteral(":%1").arg(failure.column);
    return place;
}

// A failure that shows in the standard error box once the command has ended, as an error
// raised inside a command did.
struct CommandFailed {
    Failure failure;
};

}  // namespace

Tfrm_Main::Tfrm_Main(QWidget* owner) : QWidget(owner), dialogs_(std::make_unique<QtFormDialogs>()) {
    InitFormResources();
    BuildControls();
    nToolSelect = rgbToolSelect->itemIndex();
    nIniFunction = rgb_VCL->itemIndex();
    rgbToolSelect->setEnabled(false);
    rgb_VCL->setEnabled(false);
    FormCreate(this);
}

// The worker reads the state and posts to the form, so it ends before either goes.
Tfrm_Main::~Tfrm_Main() { worker_.StopAndWait(); }

void Tfrm_Main::BuildControls() {
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(FromAscii(texts::kCaption));
    setWindowIcon(QIcon(QStringLiteral(":/images/colvane.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(667, 356);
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

    Label9 = MakeLabel(this, "Label9", QRect(0, 336, 667, 20), Utf8(texts::kCredit), Qt::black, Qt::white, true, false);
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A thin bar on the credit line's empty left half: showing it moves no control.
    prg_IniGen = new QProgressBar(this);
    prg_IniGen->setObjectName(QStringLiteral("prg_IniGen"));
    prg_IniGen->setGeometry(5, 343, 300, 6);
    prg_IniGen->setRange(0, 1000);
    prg_IniGen->setTextVisible(false);
    prg_IniGen->setStyleSheet(QStringLiteral("QProgressBar { background: rgb(48,48,48); border: none; }"
                                             "QProgressBar::chunk { background: rgb(0,160,160); }"));
    prg_IniGen->hide();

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
        b.image = MakeLabel<ClickLabel>(b.panel, b.imageName, QRect(0, 0, 48, 48), QString(), Qt::black, Qt::white,
                                        false, true);
        b.image->setPixmap(QPixmap(QLatin1String(b.picture)));
        b.caption = MakeLabel<ClickLabel>(b.panel, b.captionName, QRect(0, 48, 48, 16), QLatin1String(b.text),
                                          Qt::black, Qt::white, true, true);
        b.caption->setWordWrap(true);
        for (ClickLabel* part : {b.image, b.caption}) {
            part->setCursor(Qt::PointingHandCursor);
            connect(part, &ClickLabel::clicked, this, [this, part, handler = b.handler] { (this->*handler)(part); });
        }
    }

    Panel1 = MakePanel(this, "Panel1", QRect(5, 195, 602, 138), Qt::white);
    lst_Status = new QListWidget(Panel1);
    lst_Status->setObjectName(QStringLiteral("lst_Status"));
    lst_Status->setGeometry(0, 18, 602, 120);
    lst_Status->setFont(ControlFont(true));
    lst_Status->setFrameShape(QFrame::NoFrame);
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
        group->setItemIndex(0);
    }
    connect(rgbToolSelect, &RadioGroup::itemSelected, this, [this] { rgbToolSelectClick(rgbToolSelect); });
    connect(rgb_VCL, &RadioGroup::itemSelected, this, [this] { rgb_VCLClick(rgb_VCL); });

    Label2 = MakeLabel(Panel3, "Label2", QRect(5, 67, 75, 18), QStringLiteral("Class Name"), Qt::black, Qt::white,
                       false, true);
    edt_SaveFile = new QLineEdit(Panel3);
    edt_SaveFile->setObjectName(QStringLiteral("edt_SaveFile"));
    edt_SaveFile->setGeometry(81, 67, 516, 18);
    edt_SaveFile->setFrame(false);
    edt_SaveFile->setReadOnly(true);  // it shows the class name; typing changed nothing
    edt_SaveFile->setFont(ControlFont(false));
    edt_SaveFile->setTextMargins(2, 0, 2, 0);
    Paint(edt_SaveFile, Qt::black, Qt::white);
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
    for (QLabel* shown : {lbl_LoadDir, lbl_LoadFileName, lbl_SaveDir, lbl_SaveFileName}) shown->setIndent(3);
}

void Tfrm_Main::SetDialogs(std::unique_ptr<FormDialogs> dialogs) {
    if (dialogs) dialogs_ = std::move(dialogs);
}

// What the message loop's standard error box did: the error's message, and the program goes on.
void Tfrm_Main::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const CommandFailed& failed) {
        ShowFailure(failed.failure);
    } catch (const std::exception& error) {
        dialogs_->Error(this, FromCp949(error.what()));
    } catch (...) {
        dialogs_->Error(this, FromAscii(texts::kUnknownError));
    }
}

void Tfrm_Main::Warn(const QString& text, const QString& place) { dialogs_->Warning(this, text, place); }

void Tfrm_Main::ShowFailure(const Failure& failure) {
    const QString place = FailurePlace(failure);
    switch (failure.kind) {
        case FailureKind::Stopped:
            // The user asked for the stop; the INI file is as it was.
            return;
        case FailureKind::Write:
            dialogs_->Error(this,
                            QStringLiteral("Unable to write to %1\n%2")
                                .arg(FromOsPath(failure.file), QString::fromLocal8Bit(failure.cause.c_str())),
                            place);
            return;
        case FailureKind::Open:
        case FailureKind::Other:
            dialogs_->Error(this, QString::fromUtf8(failure.cause.c_str()), place);
            return;
    }
}

void Tfrm_Main::OnLogLine(std::string_view line) {
    QString text = FromCp949(line);
    if (QThread::currentThread() == thread()) {
        AppendLogLine(text);
    } else {
        worker_.Post([this, text = std::move(text)] { AppendLogLine(text); });
    }
}

void Tfrm_Main::AppendLogLine(const QString& line) {
    // The list follows its newest line unless the user has scrolled up to read; it never selects.
    const QScrollBar* bar = lst_Status->verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum();
    auto* item = new QListWidgetItem(line);
    item->setSizeHint(QSize(0, 13));
    lst_Status->addItem(item);
    if (atEnd) lst_Status->scrollToBottom();
}

void Tfrm_Main::FormCreate(QObject*) {
    Guarded([this] { UpdateToolSelectView(); });
}

void Tfrm_Main::rgb_VCLClick(QObject*) {
    Guarded([this] { nIniFunction = rgb_VCL->itemIndex(); });
}

void Tfrm_Main::rgbToolSelectClick(QObject*) {
    Guarded([this] {
        nToolSelect = rgbToolSelect->itemIndex();
        UpdateToolSelectView();
        UpdateClassNameBox();
    });
}

// During a run the buttons are disabled; a click that still arrives is dropped, never queued.
void Tfrm_Main::imgFileLoadClick(QObject*) {
    if (!worker_.Running()) Guarded([this] { LoadCsvFile(); });
}

void Tfrm_Main::imgSaveAsClick(QObject*) {
    if (!worker_.Running()) Guarded([this] { SelectSaveLocation(); });
}

void Tfrm_Main::imgCppGenClick(QObject*) {
    if (!worker_.Running()) Guarded([this] { RunCppGen(); });
}

void Tfrm_Main::imgIniGenClick(QObject*) {
    if (!worker_.Running()) Guarded([this] { RunIniGen(); });
}

void Tfrm_Main::imgExitClick(QObject*) {
    Guarded([this] {
        if (worker_.Running()) QuitDuringRun(Quit::Exit);
        else QuitNow(Quit::Exit);
    });
}

void Tfrm_Main::closeEvent(QCloseEvent* event) {
    if (!worker_.Running()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    Guarded([this] { QuitDuringRun(Quit::Close); });
}

// Ini Gen may be stopped at a row boundary, after a question; Cpp Gen replaces its two files
// as a pair and ends in a moment, so the window waits for it.
void Tfrm_Main::QuitDuringRun(Quit way) {
    if (quitAfterRun_ != Quit::None || asking_) return;
    if (runStoppable_) {
        asking_ = true;
        const bool stop = dialogs_->Ask(this, FromAscii(texts::kAskStopIniGen));
        asking_ = false;
        if (!stop) return;
    }
    // The run may have ended while the question was shown.
    if (!worker_.Running()) {
        QuitNow(way);
        return;
    }
    worker_.RequestStop();
    quitAfterRun_ = way;
}

void Tfrm_Main::QuitNow(Quit way) {
    if (way == Quit::Exit) QCoreApplication::exit(1);
    else if (way == Quit::Close) close();
}

void Tfrm_Main::UpdateToolSelectView() {
    if (nToolSelect == 0) rgb_VCL->setVisible(true);
    else if (nToolSelect == 1) rgb_VCL->setVisible(false);
    rgb_VCL->update();
    rgbToolSelect->update();
}

void Tfrm_Main::UpdateClassNameBox() {
    edt_SaveFile->clear();
    edt_SaveFile->setText(FromCp949(JoinedLine(ClassPrefix(nToolSelect), sFileTitle)));
}

void Tfrm_Main::LoadCsvFile() {
    const std::optional<QString> chosen = dialogs_->OpenFile(*OpenDialog);
    if (chosen) LoadDefinition(*chosen);
}

void Tfrm_Main::LoadDefinition(const QString& chosen) {
    const std::string path = ToOsPath(chosen);
    const std::string name = FileNamePart(path);
    // The name goes into the log and, less its extension, into the generated class: it must be CP949.
    const std::optional<std::string> cp949Name = ToCp949(FromOsPath(name));
    if (!cp949Name) {
        Warn(FromAscii(texts::kWarnNameNotCp949).arg(FromOsPath(name)));
        return;
    }
    lbl_LoadDir->setText(FromOsPath(DirectoryPart(path)));
    lbl_LoadFileName->setText(FromOsPath(name));
    sFileTitle = FileTitle(*cp949Name);
    sClassName = sFileTitle;
    sCsvFileName = path;
    UpdateClassNameBox();
    rgbToolSelect->setEnabled(true);
    rgb_VCL->setEnabled(true);
    AddLogLine(JoinedLine(*cp949Name, texts::kFileLoaded));
    if (!NamesAClass(sFileTitle)) Warn(FromAscii(texts::kWarnNoClassName).arg(FromOsPath(name)));
    // The load stands; the outputs would hold the UTF-8 bytes, which the generated code misreads.
    const WholeFile definition = ReadWholeFile(path);
    if (definition.ok()) {
        const Definition read = Definition::FromBytes(definition.bytes, path);
        for (const std::string& line : CheckLogLines(DefinitionFindings(read, sFileTitle, false), *cp949Name))
            AddUntimedLine(line);
    }
    if (definition.ok() && LooksLikeUtf8(definition.bytes)) Warn(FromAscii(texts::kWarnUtf8Definition).arg(chosen));
}

void Tfrm_Main::SelectSaveLocation() {
    const std::optional<QString> chosen = dialogs_->SaveFile(*SaveDialog, FromCp949(sFileTitle));
    if (!chosen) return;
    if (chosen->isEmpty()) {
        Warn(FromAscii(texts::kWarnEmptySaveName));
        return;
    }
    const std::string path = ToOsPath(*chosen);
    const QString name = FromOsPath(FileNamePart(path));
    lbl_SaveDir->setText(FromOsPath(DirectoryPart(path)));
    lbl_SaveFileName->setText(name + QStringLiteral(".cpp / ") + name + QStringLiteral(".h"));
    sHeaderFileName = path + ".h";
    sSourceFileName = path + ".cpp";
    sIniFileName = path + ".ini";
}

// The commands test the labels, which are set together with the paths.
bool Tfrm_Main::DefinitionLoaded() {
    if (!lbl_LoadFileName->text().isEmpty()) return true;
    Warn(FromAscii(texts::kWarnLoadFirst));
    AddUntimedLine(texts::kNoDefinitionLoaded);
    return false;
}

bool Tfrm_Main::SaveLocationChosen(std::string_view errorLine) {
    if (!lbl_SaveFileName->text().isEmpty()) return true;
    Warn(FromAscii(texts::kWarnSaveLocation));
    AddUntimedLine(texts::kSaveFileCheck);
    AddUntimedLine(errorLine);
    return false;
}

void Tfrm_Main::RunCppGen() {
    BusyButton busy(imgCppGen, lblCppGen);
    AddLogLine(texts::kCppGenStart);
    if (!DefinitionLoaded() || !SaveLocationChosen(texts::kCppSaveLocationError)) return;
    CppJob job;
    job.flavour = FlavourOf(nToolSelect, nIniFunction);
    job.templates = templateSet;
    job.className = sClassName;
    job.headerFile = sHeaderFileName;
    job.sourceFile = sSourceFileName;
    job.lastClassName = sLastClassName;
    job.log = JobLog();
    auto failure = std::make_shared<std::optional<Failure>>();
    StartRun(
        false,
        [this, job = std::move(job), failure, path = sCsvFileName] {
            const Definition definition = Definition::Read(path);
            LogFindings(job.log, definition, job.className);
            const CppResult result = GenerateCpp(job, definition);
            if (!result.banner.date.empty()) {
                sSubScript = result.banner.subScript;
                sDate = result.banner.date;
                sVer = result.banner.version;
            }
            sLastClassName = result.lastClassName;
            *failure = result.failure;
        },
        [this, failure] {
            if (!*failure) return;
            const Failure& shown = **failure;
            Warn(FailureText(shown.kind == FailureKind::Open ? texts::kWarnOpenFailed : texts::kWarnWriteFailed, shown),
                 FailurePlace(shown));
        });
    busy.HandOver();
}

void Tfrm_Main::RunIniGen() {
    BusyButton busy(imgIniGen, lblIniGen);
    AddLogLine(texts::kIniGenStart);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Without a save location the INI path would be the bare ".ini" in the current folder.
    if (!DefinitionLoaded() || !SaveLocationChosen(texts::kIniSaveLocationError)) return;
    IniJob job;
    job.iniFile = sIniFileName;
    job.lastClassName = sLastClassName;
    job.log = JobLog();
    IniWriterOptions& options = job.options;
    options.bytePause = iniBytePause_;
    options.stop = worker_.StopFlag();
    options.progress = [this, shown = -1](std::uint64_t done, std::uint64_t total) mutable {
        const int permille = total == 0 ? 1000 : static_cast<int>(std::min(done, total) * 1000 / total);
        if (permille == shown) return;
        shown = permille;
        worker_.Post([this, permille] { prg_IniGen->setValue(permille); });
    };
    prg_IniGen->setValue(0);
    prg_IniGen->show();
    auto openFailure = std::make_shared<std::optional<Failure>>();
    StartRun(
        true,
        [job = std::move(job), openFailure, path = sCsvFileName, className = sClassName] {
            const Definition definition = Definition::Read(path);
            LogFindings(job.log, definition, className);
            const IniResult result = GenerateIni(job, definition);
            if (!result.failure) return;
            // The definition that cannot be read is warned of while the command holds its buttons.
            if (definition.failure()) *openFailure = result.failure;
            else throw CommandFailed{*result.failure};
        },
        [this, openFailure] {
            if (*openFailure) Warn(FailureText(texts::kWarnOpenFailed, **openFailure), FailurePlace(**openFailure));
        });
    busy.HandOver();
}

void Tfrm_Main::StartRun(bool stoppable, std::function<void()> job, std::function<void()> after) {
    SetCommandInput(false);
    runStoppable_ = stoppable;
    worker_.Start(std::move(job),
                  [this, after = std::move(after)](std::exception_ptr error) { FinishRun(after, error); });
}

void Tfrm_Main::FinishRun(const std::function<void()>& after, std::exception_ptr error) {
    // A failure's warning shows while the command still holds its buttons; an error raised
    // inside it shows once the command has ended, as the message loop's box did.
    if (!error) Guarded(after);
    prg_IniGen->hide();
    SetCommandInput(true);
    if (error) Guarded([&error] { std::rethrow_exception(error); });
    runStoppable_ = false;
    emit commandEnded();
    const Quit way = quitAfterRun_;
    quitAfterRun_ = Quit::None;
    QuitNow(way);
}

// Exit stays live: during a run it asks instead. A run needs a loaded definition, so the radio
// groups were enabled before it and come back enabled.
void Tfrm_Main::SetCommandInput(bool enabled) {
    for (QWidget* part : std::initializer_list<QWidget*>{imgFileLoad, lblFileLoad, imgSaveAs, lblSaveAs, imgCppGen,
                                                         lblCppGen, imgIniGen, lblIniGen, rgbToolSelect, rgb_VCL})
        part->setEnabled(enabled);
}

}  // namespace colvane
