#include "ui/form/FormController.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "codegen/CodegenTexts.h"
#include "codegen/CppGeneration.h"
#include "codegen/CppJob.h"
#include "definition/Definition.h"
#include "definition/Flavour.h"
#include "definition/TextEncoding.h"
#include "inifile/IniFileWriter.h"
#include "inifile/IniTexts.h"
#include "platform/Cp949.h"
#include "platform/Notices.h"
#include "platform/PathParts.h"
#include "platform/SystemNames.h"
#include "schema/DefinitionFindings.h"
#include "ui/UiTexts.h"
#include "ui/form/CheckReport.h"

namespace colvane {

namespace {

// Disables a button while its command checks its preconditions, whichever way that ends; a
// command that goes on to the worker hands the enabling over to the run's end.
class BusyButton {
public:
    BusyButton(FormView& view, FormCommand command) : view_(view), command_(command) {
        view_.EnableCommand(command_, false);
    }
    ~BusyButton() {
        if (handedOver_) return;
        view_.EnableCommand(command_, true);
        view_.FocusCommand(command_);
    }
    void HandOver() { handedOver_ = true; }
    BusyButton(const BusyButton&) = delete;
    BusyButton& operator=(const BusyButton&) = delete;

private:
    FormView& view_;
    FormCommand command_;
    bool handedOver_ = false;
};

std::string FailureText(std::string_view pattern, const Failure& failure) {
    return FillMessage(pattern, {failure.file, failure.cause});
}

// "FILE:LINE:COL" beneath a message box's text, as far as they are known.
std::string FailurePlace(const Failure& failure) {
    if (failure.file.empty()) return {};
    std::string place = failure.file;
    if (failure.line != 0) place += ":" + std::to_string(failure.line);
    if (failure.line != 0 && failure.column != 0) place += ":" + std::to_string(failure.column);
    return place;
}

// What colvane-gen --check finds for the chosen class, as File Load logs it: the count, then
// the first few, untimed and in CP949 as every log line.
void LogFindings(const Log& log, const Definition& definition, std::string_view shownName,
                 const std::string& className, const ClassChoice& choice) {
    for (const std::string& line : CheckLogLines(DefinitionFindings(definition, className, false, choice), shownName))
        log.Untimed(line);
}

// The definition's file name as the log shows it.
std::string ShownName(const Definition& definition) {
    return SystemTextToCp949(FileNamePart(definition.path())).value_or(std::string());
}

// While a command runs, what the platform leaves alone in a shared folder (another user's
// note, a link where a lock file belongs) is told in the log, where standard error is unseen.
class NoticesToLog {
public:
    explicit NoticesToLog(const Log& log) {
        SetNoticeSink([&log](const std::string& file, const std::string& text) {
            const std::string line = FindingMessage(file, 0, Finding::Severity::Warning, text);
            log.Untimed(SystemTextToCp949(line).value_or(line));
        });
    }
    ~NoticesToLog() { SetNoticeSink({}); }
    NoticesToLog(const NoticesToLog&) = delete;
    NoticesToLog& operator=(const NoticesToLog&) = delete;
};

// Cpp Gen's result lines after the generators', as the window has always logged them: a line
// composed before this run's methods are written names the class of the last completed run
// (`previous`, "" before any), the source's lines the class of this run. A failed replace
// logs the header's failure first, then the source's line, then that the header was kept.
void LogCppFiles(const Log& log, const CppFiles& files, std::string_view previous, std::string_view className) {
    switch (files.stop) {
        case CppStop::HeaderNotOpened: log.Timed(JoinedLine(previous, texts::kHeaderOpenFailed)); return;
        case CppStop::SourceNotOpened: log.Timed(JoinedLine(previous, texts::kSourceOpenFailed)); return;
        case CppStop::Generated: break;
    }
    if (files.replaced) {
        log.Timed(JoinedLine(className, texts::kSourceWritten));
        return;
    }
    // A header that failed only at its replace logs that now.
    if (files.headerReady && files.headerFailed) log.Timed(JoinedLine(previous, texts::kHeaderNotWritten));
    log.Timed(JoinedLine(className, files.sourceFailed ? texts::kSourceNotWritten : texts::kSourceKept));
    if (!files.headerFailed) log.Timed(JoinedLine(previous, texts::kHeaderKept));
}

}  // namespace

std::string FillMessage(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t n = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && n < arguments.size()) {
            text.append(*(arguments.begin() + n));
            ++i;
        } else {
            text.push_back(pattern[i]);
        }
    }
    return text;
}

FormController::FormController(FormView& view, StoredChoices* choices)
    : view_(view),
      choices_(choices),
      windowThread_(std::this_thread::get_id()),
      worker_([&view](std::function<void()> call) { view.Post(std::move(call)); }) {
    if (choices_ != nullptr && choices_->Read(texts::kTemplatesChoice) == std::optional<std::string>(texts::kTemplatesMended))
        templateSet = TemplateSet::Mended;
}

// The worker reads the state and posts to the view, so it ends before either goes.
FormController::~FormController() { worker_.StopAndWait(); }

// What the message loop's standard error box did: the error's message, and the program goes on.
void FormController::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        view_.ShowError(Cp949ToUtf8Lossy(error.what()), {});
    } catch (...) {
        view_.ShowError(texts::kUnknownError, {});
    }
}

void FormController::ShowFailure(const Failure& failure) {
    const std::string place = FailurePlace(failure);
    switch (failure.kind) {
        case FailureKind::Stopped:
            // The user asked for the stop; the INI file is as it was.
            return;
        case FailureKind::Write:
            view_.ShowError(FailureText(texts::kUnableToWrite, failure), place);
            return;
        case FailureKind::Open:
        case FailureKind::Other:
            view_.ShowError(failure.cause, place);
            return;
    }
}

void FormController::OnLogLine(std::string_view line) {
    if (std::this_thread::get_id() == windowThread_) {
        view_.AppendLogLine(line);
    } else {
        view_.Post([this, text = std::string(line)] { view_.AppendLogLine(text); });
    }
}

void FormController::FormCreate() {
    Guarded([this] {
        view_.ShowChoices(nToolSelect, nIniFunction, templateSet == TemplateSet::Mended ? 1 : 0);
        view_.EnableChoices(false);
        UpdateToolSelectView();
    });
}

// During a run the groups are disabled; a choice that still arrives is dropped and undone.
void FormController::ToolChosen(int index) {
    Guarded([this, index] {
        if (!worker_.Running()) {
            nToolSelect = index;
            UpdateToolSelectView();
            UpdateClassNameBox();
        }
        view_.ShowChoices(nToolSelect, nIniFunction, templateSet == TemplateSet::Mended ? 1 : 0);
    });
}

void FormController::IniFunctionChosen(int index) {
    Guarded([this, index] {
        if (!worker_.Running()) nIniFunction = index;
        view_.ShowChoices(nToolSelect, nIniFunction, templateSet == TemplateSet::Mended ? 1 : 0);
    });
}

void FormController::TemplatesChosen(int index) {
    Guarded([this, index] {
        if (!worker_.Running() && (index == 0 || index == 1)) {
            templateSet = index == 1 ? TemplateSet::Mended : TemplateSet::Classic;
            if (choices_ != nullptr)
                choices_->Write(texts::kTemplatesChoice, index == 1 ? texts::kTemplatesMended : texts::kTemplatesClassic);
        }
        view_.ShowChoices(nToolSelect, nIniFunction, templateSet == TemplateSet::Mended ? 1 : 0);
    });
}

void FormController::FileLoadClicked() {
    if (!worker_.Running()) Guarded([this] { LoadCsvFile(); });
}

void FormController::SaveAsClicked() {
    if (!worker_.Running()) Guarded([this] { SelectSaveLocation(); });
}

void FormController::CppGenClicked() {
    if (!worker_.Running()) Guarded([this] { RunCppGen(); });
}

void FormController::IniGenClicked() {
    if (!worker_.Running()) Guarded([this] { RunIniGen(); });
}

void FormController::ExitClicked() {
    Guarded([this] {
        if (worker_.Running()) QuitDuringRun(Quit::Exit);
        else QuitNow(Quit::Exit);
    });
}

bool FormController::CloseRequested() {
    if (!worker_.Running() && !asking_) return true;
    Guarded([this] {
        if (worker_.Running()) QuitDuringRun(Quit::Close);
    });
    return false;
}

// Ini Gen may be stopped at a row boundary, after a question; Cpp Gen replaces its two files
// as a pair and ends in a moment, so the window waits for it. A run that ends while the
// question is shown takes the question away: stopping is no longer what would happen.
void FormController::QuitDuringRun(Quit way) {
    if (quitAfterRun_ != Quit::None || asking_) return;
    if (runStoppable_) {
        asking_ = true;
        runEndedWhileAsking_ = false;
        bool quit = view_.Ask(texts::kAskStopIniGen);
        asking_ = false;
        if (runEndedWhileAsking_) {
            runEndedWhileAsking_ = false;
            asking_ = true;
            quit = view_.Ask(texts::kAskQuitAfterRun);
            asking_ = false;
        }
        if (!quit) return;
    }
    if (!worker_.Running()) {
        QuitNow(way);
        return;
    }
    worker_.RequestStop();
    quitAfterRun_ = way;
}

void FormController::QuitNow(Quit way) {
    if (way == Quit::Exit) view_.QuitByExit();
    else if (way == Quit::Close) view_.CloseWindow();
}

void FormController::UpdateToolSelectView() {
    if (nToolSelect == 0) view_.ShowIniFunctionChoice(true);
    else if (nToolSelect == 1) view_.ShowIniFunctionChoice(false);
}

void FormController::UpdateClassNameBox() {
    view_.ShowClassName({});
    view_.ShowClassName(JoinedLine(ClassPrefix(FlavourOf(nToolSelect, nIniFunction)), sFileTitle));
}

void FormController::LoadCsvFile() {
    const std::optional<std::string> chosen = view_.ChooseOpenPath(openFolder_);
    if (chosen) LoadDefinition(*chosen);
}

void FormController::LoadDefinition(const std::string& path) {
    const std::string name = FileNamePart(path);
    openFolder_ = DirectoryPart(path);
    // The name goes into the log and, less its extension, into the generated class: it must be CP949.
    const std::optional<std::string> cp949Name = SystemTextToCp949(name);
    if (!cp949Name) {
        Warn(FillMessage(texts::kWarnNameNotCp949, {name}));
        return;
    }
    loadedName_ = name;
    view_.ShowLoadedFile(DirectoryPart(path), name);
    sFileTitle = FileTitle(*cp949Name);
    sClassName = sFileTitle;
    sCsvFileName = path;
    UpdateClassNameBox();
    view_.EnableChoices(true);
    AddLogLine(JoinedLine(*cp949Name, texts::kFileLoaded));
    if (!IsCppIdentifier(sFileTitle)) Warn(FillMessage(texts::kWarnNoClassName, {name}));
    // The load stands; the outputs would hold the UTF-8 bytes, which the generated code misreads.
    const Result<Definition> definition = Definition::Read(path);
    if (!definition) {
        // A file that cannot be read is named where the findings would stand: the line above
        // says only that the name was taken.
        Failure shown = definition.failure();
        shown.file = *cp949Name;
        shown.cause = Utf8ToCp949(shown.cause).value_or(shown.cause);
        AddUntimedLine(FailureMessage(shown));
        return;
    }
    LogFindings(JobLog(), *definition, *cp949Name, sFileTitle, {FlavourOf(nToolSelect, nIniFunction), templateSet});
    if (LooksLikeUtf8(definition->bytes())) Warn(FillMessage(texts::kWarnUtf8Definition, {path}));
}

std::string FormController::SaveFolder() const {
    if (!saveFolder_.empty() || sCsvFileName.empty()) return saveFolder_;
    return DirectoryPart(sCsvFileName);
}

// A read-only file or a write-protected folder is refused with a warning, and the dialog shown
// again where it was chosen, with its name to edit. A folder that does not exist is the
// writer's to report, naming the file.
void FormController::SelectSaveLocation() {
    std::string proposed = sFileTitle;
    std::optional<std::string> chosen;
    for (;;) {
        chosen = view_.ChooseSavePath(SaveFolder(), proposed);
        if (!chosen) return;
        if (chosen->empty()) {
            Warn(texts::kWarnEmptySaveName);
            return;
        }
        saveFolder_ = DirectoryPart(*chosen);
        const std::string folder = DirectoryPart(*chosen);
        const WriteAccess access = WriteAccessAt(*chosen);
        if (access == WriteAccess::Allowed || (access == WriteAccess::ProtectedFolder && !folder.empty() &&
                                               KindOfPath(folder) != PathKind::Folder))
            break;
        if (access == WriteAccess::ReadOnlyFile)
            Warn(FillMessage(texts::kWarnReadOnlyFile, {*chosen}));
        else
            Warn(FillMessage(texts::kWarnProtectedFolder, {folder}));
        // The proposed name is CP949; one CP949 cannot hold comes back as it was proposed.
        proposed = SystemTextToCp949(FileNamePart(*chosen)).value_or(proposed);
    }
    const std::string& path = *chosen;
    const std::string name = FileNamePart(path);
    saveNames_ = name + ".cpp / " + name + ".h";
    view_.ShowSaveLocation(DirectoryPart(path), saveNames_);
    sHeaderFileName = path + ".h";
    sSourceFileName = path + ".cpp";
    sIniFileName = path + ".ini";
}

bool FormController::DefinitionLoaded() {
    if (!loadedName_.empty()) return true;
    Warn(texts::kWarnLoadFirst);
    AddUntimedLine(texts::kNoDefinitionLoaded);
    return false;
}

bool FormController::SaveLocationChosen(std::string_view errorLine) {
    if (!saveNames_.empty()) return true;
    Warn(texts::kWarnSaveLocation);
    AddUntimedLine(texts::kSaveFileCheck);
    AddUntimedLine(errorLine);
    return false;
}

void FormController::RunCppGen() {
    BusyButton busy(view_, FormCommand::CppGen);
    AddLogLine(texts::kCppGenStart);
    if (!DefinitionLoaded() || !SaveLocationChosen(texts::kCppSaveLocationError)) return;
    AddLogLine(templateSet == TemplateSet::Mended ? texts::kTemplatesMendedLine : texts::kTemplatesClassicLine);
    CppJob job;
    job.flavour = FlavourOf(nToolSelect, nIniFunction);
    job.templates = templateSet;
    job.className = sClassName;
    job.headerFile = sHeaderFileName;
    job.sourceFile = sSourceFileName;
    job.log = JobLog();
    // On the worker, which owns the working state during the run.
    job.headerPrepared = [this, log = job.log](bool ready) {
        log.Timed(JoinedLine(sLastClassName, ready ? texts::kHeaderWritten : texts::kHeaderNotWritten));
    };
    job.ended = [this, log = job.log, className = job.className](const CppFiles& files) {
        LogCppFiles(log, files, sLastClassName, className);
        // Once the methods are written, the result lines name this run's class.
        if (files.stop == CppStop::Generated) sLastClassName = className;
    };
    auto failure = std::make_shared<std::optional<Failure>>();
    StartRun(
        FormCommand::CppGen,
        [this, job = std::move(job), failure, path = sCsvFileName]() -> Result<void> {
            const NoticesToLog notices(job.log);
            const Result<Definition> definition = Definition::Read(path);
            if (!definition) {
                job.log.Timed(texts::kCsvOpenFailedFirst);
                *failure = definition.failure();
                return {};
            }
            LogFindings(job.log, *definition, ShownName(*definition), job.className, {job.flavour, job.templates});
            const Result<CppResult> result = GenerateCpp(job, *definition);
            if (result) {
                sSubScript = result->banner.subScript;
                sDate = result->banner.date;
                sVer = result->banner.version;
            } else {
                *failure = result.failure();
            }
            return {};
        },
        [this, failure] {
            if (!*failure) return;
            const Failure& shown = **failure;
            view_.Warn(FailureText(shown.kind == FailureKind::Open ? texts::kWarnOpenFailed : texts::kWarnWriteFailed,
                                   shown),
                       FailurePlace(shown));
        });
    busy.HandOver();
}

void FormController::RunIniGen() {
    BusyButton busy(view_, FormCommand::IniGen);
    AddLogLine(texts::kIniGenStart);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Without a save location the INI path would be the bare ".ini" in the current folder.
    if (!DefinitionLoaded() || !SaveLocationChosen(texts::kIniSaveLocationError)) return;
    IniJob job;
    job.iniFile = sIniFileName;
    job.log = JobLog();
    IniWriterOptions& options = job.options;
    options.bytePause = iniBytePause_;
    options.stop = worker_.StopFlag();
    options.progress = [this, shown = -1](std::uint64_t done, std::uint64_t total) mutable {
        const int permille = total == 0 ? 1000 : static_cast<int>(std::min(done, total) * 1000 / total);
        if (permille == shown) return;
        shown = permille;
        worker_.Post([this, permille] { view_.ShowProgress(permille); });
    };
    view_.ShowProgress(0);
    auto openFailure = std::make_shared<std::optional<Failure>>();
    StartRun(
        FormCommand::IniGen,
        [this, job = std::move(job), openFailure, path = sCsvFileName, className = sClassName,
         choice = ClassChoice{FlavourOf(nToolSelect, nIniFunction), templateSet}]() -> Result<void> {
            // The definition that cannot be read is warned of while the command holds its buttons.
            const NoticesToLog notices(job.log);
            const Result<Definition> definition = Definition::Read(path);
            if (!definition) {
                job.log.Timed(texts::kIniCsvOpenFailed);
                *openFailure = definition.failure();
                return {};
            }
            LogFindings(job.log, *definition, ShownName(*definition), className, choice);
            Result<void> written = WriteIniFile(job, *definition);
            // Named with the class of the last completed Cpp Gen, whatever definition it came from.
            if (written) job.log.Timed(JoinedLine(sLastClassName, texts::kIniWritten));
            return written;
        },
        [this, openFailure] {
            if (*openFailure)
                view_.Warn(FailureText(texts::kWarnOpenFailed, **openFailure), FailurePlace(**openFailure));
        });
    busy.HandOver();
}

void FormController::StartRun(FormCommand command, std::function<Result<void>()> job, std::function<void()> after) {
    SetCommandInput(false);
    runStoppable_ = command == FormCommand::IniGen;
    // Written by the worker, read on the window's thread once the run's end has reached it.
    auto failed = std::make_shared<std::optional<Failure>>();
    worker_.Start(
        [job = std::move(job), failed] {
            if (Result<void> done = job(); !done) *failed = std::move(done).failure();
        },
        [this, command, after = std::move(after), failed](std::exception_ptr error) {
            FinishRun(command, after, *failed, error);
        });
}

void FormController::FinishRun(FormCommand command, const std::function<void()>& after,
                               const std::optional<Failure>& failed, std::exception_ptr error) {
    if (asking_) {
        runEndedWhileAsking_ = true;
        view_.DismissQuestion();
    }
    // A warning shows while the command still holds its buttons; the run's failure, and an
    // error raised inside it, show once the command has ended, as the message loop's box did.
    if (!error && !failed) Guarded(after);
    view_.ShowProgress(std::nullopt);
    SetCommandInput(true);
    view_.FocusCommand(command);
    if (failed) Guarded([&] { ShowFailure(*failed); });
    if (error) Guarded([&error] { std::rethrow_exception(error); });
    runStoppable_ = false;
    if (onCommandEnded) onCommandEnded();
    const Quit way = quitAfterRun_;
    quitAfterRun_ = Quit::None;
    QuitNow(way);
}

// Exit stays live: during a run it asks instead. A run needs a loaded definition, so the radio
// groups were enabled before it and come back enabled.
void FormController::SetCommandInput(bool enabled) {
    for (FormCommand command : {FormCommand::FileLoad, FormCommand::SaveAs, FormCommand::CppGen, FormCommand::IniGen})
        view_.EnableCommand(command, enabled);
    view_.EnableChoices(enabled);
}

}  // namespace colvane
