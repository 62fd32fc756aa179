// The form controller without any window: a recording view whose dialogs answer from a script
// and whose posted calls run when the test lets the "window's thread" take them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "../FaultScope.h"
#include "../GoldenCompare.h"
#include "../TestSupport.h"
#include "MemoryChoices.h"
#include "codegen/CodegenTexts.h"
#include "inifile/IniTexts.h"
#include "platform/FileFaults.h"
#include "platform/PathParts.h"
#include "ui/UiTexts.h"
#include "ui/form/FormController.h"

namespace colvane {
namespace {

using testing::BytesEqual;
using testing::MemoryChoices;
using testing::ReadFileBytes;
using testing::TestDataPath;

// Drives FormController through its clicks and choices and observes it through RecordingView,
// which stores what it is told to show and answers dialogs from queues. Calls given to Post wait
// until RunUntil takes them on the test's thread, so a test can look at the form in the middle of
// a run. FormControllerTest sets up a controller with a fixed clock, and RunningIniGenTest adds an
// INI run already under way. A test queues a dialog's answer, clicks, and waits for the run before
// it looks at files or the last log line.
class RecordingView : public FormView {
public:
    // What the window shows.
    std::string loadFolder, loadName, saveFolder, saveNames, className;
    // Grows for the whole life of the view, so tests note its size before a command and look only
    // at the lines after that.
    std::vector<std::string> log;
    // -1 means that the controller has not yet shown a choice, which keeps an untouched view apart
    // from one told to show the first item.
    int tool = -1, iniFunction = -1, templates = -1;
    bool iniFunctionVisible = false;
    bool choicesEnabled = true;
    std::map<FormCommand, bool> enabled;
    // Empty while no progress is shown. progressShown keeps each value that was shown, so a test
    // can still see how far a run got after the display has been cleared.
    std::optional<int> progress;
    std::vector<int> progressShown;
    // Counted apart from closes, because the Exit command and a postponed close of the window end
    // the program by different calls.
    int quitsByExit = 0;
    int closes = 0;

    // The dialogs: answers in order, and what they were shown.
    std::deque<std::optional<std::string>> openAnswers, saveAnswers;
    // Filled before the answer is taken, so a cancelled dialog leaves its folder here too.
    std::vector<std::string> openFolders, saveFolders, proposedNames;
    std::vector<std::string> warnings, errors, questions;
    std::deque<bool> askAnswers;  // no when none is left
    // Runs inside Ask before it answers, as the window's loop runs while a question is shown.
    std::function<void()> whileAsking;
    int dismissals = 0;
    std::vector<FormCommand> focused;  // where the controller sent the focus, in turn

    void ShowLoadedFile(std::string_view folder, std::string_view name) override {
        loadFolder = folder;
        loadName = name;
    }
    void ShowSaveLocation(std::string_view folder, std::string_view names) override {
        saveFolder = folder;
        saveNames = names;
    }
    void ShowClassName(std::string_view cp949) override { className = cp949; }
    void AppendLogLine(std::string_view cp949) override { log.emplace_back(cp949); }
    void ShowChoices(int t, int i, int s) override {
        tool = t;
        iniFunction = i;
        templates = s;
    }
    void ShowIniFunctionChoice(bool visible) override { iniFunctionVisible = visible; }
    void EnableChoices(bool on) override { choicesEnabled = on; }
    void EnableCommand(FormCommand command, bool on) override { enabled[command] = on; }
    void FocusCommand(FormCommand command) override { focused.push_back(command); }
    void ShowProgress(std::optional<int> permille) override {
        progress = permille;
        if (permille) progressShown.push_back(*permille);
    }
    std::optional<std::string> ChooseOpenPath(const std::string& folder) override {
        openFolders.push_back(folder);
        return Next(openAnswers);
    }
    std::optional<std::string> ChooseSavePath(const std::string& folder, std::string_view proposed) override {
        saveFolders.push_back(folder);
        proposedNames.emplace_back(proposed);
        return Next(saveAnswers);
    }
    void Warn(std::string_view text, std::string_view) override { warnings.emplace_back(text); }
    void ShowError(std::string_view text, std::string_view) override { errors.emplace_back(text); }
    bool Ask(std::string_view text) override {
        questions.emplace_back(text);
        // Noted before the callback runs, so that a dismissal during this question can be told
        // from earlier ones.
        const int before = dismissals;
        if (whileAsking) {
            // Moved out and cleared before it runs, so neither a question asked from inside the
            // callback nor the next one runs it again.
            auto once = std::move(whileAsking);
            whileAsking = {};
            once();
        }
        // A dismissed question returns no and leaves the queued answer where it is, for the
        // question that follows.
        if (dismissals != before || askAnswers.empty()) return false;
        const bool answer = askAnswers.front();
        askAnswers.pop_front();
        return answer;
    }
    void DismissQuestion() override { ++dismissals; }
    void QuitByExit() override { ++quitsByExit; }
    void CloseWindow() override { ++closes; }

    // May be called from another thread, so it only queues the call and wakes the waiter. The lock
    // is released before the notification, so the woken thread does not run straight into a held
    // mutex.
    void Post(std::function<void()> call) override {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            posted_.push_back(std::move(call));
        }
        arrived_.notify_one();
    }
    // Runs posted calls on this thread until done() holds; false after 20 s.
    bool RunUntil(const std::function<bool()>& done) {
        // One deadline for the whole wait, not 20 seconds for each call.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is checked before each call is taken, so calls posted after the one that
        // fulfils it stay queued for a later RunUntil.
        while (!done()) {
            std::function<void()> call;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // The predicate covers a call queued before the wait began as well as a wake-up
                // without cause; false means the deadline passed with nothing to run.
                if (!arrived_.wait_until(lock, deadline, [this] { return !posted_.empty(); })) return false;
                call = std::move(posted_.front());
                posted_.pop_front();
            }
            // Runs with the mutex released, since a call that posts another one would otherwise
            // lock the same mutex twice on one thread.
            call();
        }
        return true;
    }

private:
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& answers) {
        // With no answer left a dialog counts as cancelled, just as if an empty answer had been
        // queued.
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Guards posted_ alone. The recorded fields have no lock and rely on the view being called on
    // the test's thread.
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> posted_;
};

constexpr LocalTime kGoldenTime{2009, 3, 15, 10, 20, 30, 400};
// The form in which the log shows kGoldenTime; the two must change together.
const std::string kStamp = "[10:20:30.400] ";

// Rows of one section, for an Ini Gen long enough to be caught running.
std::string LongDefinition(int rows) {
    std::string text = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n";
    for (int i = 1; i <= rows; ++i) {
        const std::string n = std::to_string(i);
        // Eight commas a row, so that each line is delivered as an entry. The keys K1, K2 and so
        // on are all different.
        text += n + ",S,K" + n + ",int,0,0," + n + ",a comment long enough to take a while,\n";
    }
    return text;
}

class FormControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        form = std::make_unique<FormController>(view, &choices);
        // The clock and the pause are set before FormCreate, so what the form logs from its start
        // on carries the fixed time.
        form->SetClock([] { return kGoldenTime; });
        form->SetIniBytePause(std::chrono::milliseconds(0));
        form->FormCreate();
    }
    std::string Path(const std::string& name) const { return folder / name; }
    void Load(const std::string& name) {
        // The answer must be queued before the click, because the dialog takes it while the click
        // is handled.
        view.openAnswers.push_back(Path(name));
        form->FileLoadClicked();
    }
    void SaveAs(const std::string& name) {
        view.saveAnswers.push_back(Path(name));
        form->SaveAsClicked();
    }
    // A timeout marks the test as failed, but the assertion returns only from this helper, not
    // from the test that called it.
    void WaitForRun() { ASSERT_TRUE(view.RunUntil([this] { return !form->CommandRunning(); })); }

    // Members are destroyed in reverse order, so the controller goes first, while the view and the
    // choices it points to still exist.
    testing::TempFolder folder;
    RecordingView view;
    MemoryChoices choices;
    std::unique_ptr<FormController> form;
};

TEST_F(FormControllerTest, StartsWithDisabledChoicesOnTheirFirstItems) {
    // The view starts at -1, so a 0 here shows that FormCreate really sent the choices.
    EXPECT_EQ(view.tool, 0);
    EXPECT_EQ(view.iniFunction, 0);
    EXPECT_EQ(view.templates, 0);
    EXPECT_FALSE(view.choicesEnabled);
    EXPECT_TRUE(view.iniFunctionVisible);
    EXPECT_EQ(form->templateSet, TemplateSet::Classic);
    EXPECT_TRUE(view.log.empty());
}

// Each template set writes its own class, and the choice is logged with the run and kept.
TEST_F(FormControllerTest, CppGenWritesTheChosenTemplateSetAndRemembersIt) {
    const struct {
        int choice;
        const char* golden;
        const char* line;
        const char* stored;
    } cases[] = {
        {0, "golden/class_vcl_profile", "Templates : classic", "classic"},
        {1, "golden/class_mended_vcl_profile", "Templates : mended", "mended"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string golden = c.golden;
        // The copy is named Config.csv because the class name follows the definition's name, and
        // the expected files hold the Config class.
        testing::WriteFileBytes(Path("Config.csv"), ReadFileBytes(TestDataPath(golden + "/definition.csv")));
        Load("Config.csv");
        EXPECT_TRUE(view.choicesEnabled);
        // Comes after Load, since the choices are disabled until a definition is loaded.
        form->TemplatesChosen(c.choice);
        EXPECT_EQ(choices.values["Templates"], c.stored);
        SaveAs("Config");
        const std::size_t before = view.log.size();
        form->CppGenClicked();
        // No posted call has been taken since the click, so the form must still show its running
        // state, with commands and choices disabled.
        EXPECT_TRUE(form->CommandRunning());
        EXPECT_FALSE(view.enabled[FormCommand::FileLoad]);
        EXPECT_FALSE(view.choicesEnabled);
        WaitForRun();
        EXPECT_TRUE(view.warnings.empty());
        EXPECT_TRUE(view.errors.empty());
        EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath(golden + "/Config.h")), ReadFileBytes(Path("Config.h"))));
        EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath(golden + "/Config.cpp")), ReadFileBytes(Path("Config.cpp"))));
        // Makes sure that the second line of this run exists before it is indexed below.
        ASSERT_GT(view.log.size(), before + 1);
        EXPECT_EQ(view.log[before + 1], kStamp + c.line);
        EXPECT_EQ(view.log.back(), kStamp + "Config.cpp \xC0\xDB\xBC\xBA \xBC\xBA\xB0\xF8!!");  // "작성 성공!!"
        EXPECT_TRUE(view.enabled[FormCommand::CppGen]);
        EXPECT_TRUE(view.choicesEnabled);

        // The next window starts with the kept choice.
        RecordingView next;
        // A second controller with a view of its own shares only the stored choices, so whatever
        // it starts with has come from them.
        FormController again(next, &choices);
        again.FormCreate();
        EXPECT_EQ(next.templates, c.choice);
        EXPECT_EQ(again.templateSet, c.choice == 1 ? TemplateSet::Mended : TemplateSet::Classic);
    }
}

// The result lines as the window has always logged them: a line composed before this run's
// methods are written names the class of the last completed Cpp Gen, the source's lines this
// run's class, and Ini Gen's line the class of the last completed Cpp Gen.
TEST_F(FormControllerTest, ResultLinesNameThePreviousClassUntilTheMethodsAreWritten) {
    testing::WriteFileBytes(Path("Config.csv"), ReadFileBytes(TestDataPath("golden/class_vcl_profile/definition.csv")));
    Load("Config.csv");
    SaveAs("Out");
    const std::string h = Path("Out.h");
    const std::string cpp = Path("Out.cpp");
    // Builds an expected log line the way the form does, from the time stamp, a name and a text.
    const auto line = [](std::string_view prefix, std::string_view text) { return kStamp + JoinedLine(prefix, text); };
    // This line carries the full class name TConfig, while the result lines carry the name without
    // its T.
    const std::string generationDone = line("TConfig", texts::kGenerationDone);
    struct Case {
        const char* what;
        std::optional<testing::PlayedFault> fault;
        std::string headerLine;  // the line after the header's own lines, or none
        std::vector<std::string> lastLines;
        const char* lastClassAfter;
    };
    // Each case starts with "Prev" as the last class. When a file cannot be opened, the name stays
    // "Prev"; a failure to write or replace one comes after the methods are composed, so the name
    // has become "Config" although no new class is kept. In the last case the line about the kept
    // header still says "Prev" although it is logged after a line that says "Config".
    const Case cases[] = {
        {"written", std::nullopt, line("Prev", texts::kHeaderWritten), {line("Config", texts::kSourceWritten)}, "Config"},
        {"header not opened", testing::PlayedFault{FileStep::Create, h, EIO}, "",
         {line("Prev", texts::kHeaderOpenFailed)}, "Prev"},
        {"source not opened", testing::PlayedFault{FileStep::Create, cpp, EIO}, "",
         {line("Prev", texts::kSourceOpenFailed)}, "Prev"},
        {"header not written", testing::PlayedFault{FileStep::Write, h, EIO}, line("Prev", texts::kHeaderNotWritten),
         {generationDone, line("Config", texts::kSourceKept)}, "Config"},
        {"header not replaced", testing::PlayedFault{FileStep::Replace, h, EIO}, line("Prev", texts::kHeaderWritten),
         {line("Prev", texts::kHeaderNotWritten), line("Config", texts::kSourceKept)}, "Config"},
        {"source not written", testing::PlayedFault{FileStep::Write, cpp, EIO}, line("Prev", texts::kHeaderWritten),
         {line("Config", texts::kSourceNotWritten), line("Prev", texts::kHeaderKept)}, "Config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Planted afresh for each case, because the case before may have left "Config" here.
        form->sLastClassName = "Prev";
        const std::size_t before = view.log.size();
        {
            std::vector<testing::PlayedFault> faults;
            if (c.fault) faults.push_back(*c.fault);
            testing::FaultScope scope(faults);
            form->CppGenClicked();
            // Waits inside the block, because the faults must stay in force until the run has
            // ended, not just until the click returns.
            WaitForRun();
        }
        const std::vector<std::string> lines(view.log.begin() + static_cast<std::ptrdiff_t>(before), view.log.end());
        // Without this check, the iterator arithmetic below could step before the first line.
        ASSERT_GE(lines.size(), c.lastLines.size());
        EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(c.lastLines.size()), lines.end()),
                  c.lastLines);
        if (!c.headerLine.empty()) {
            // After the header's own two lines, before the source's.
            const auto done = std::find(lines.begin(), lines.end(), line("TConfig", texts::kHeaderDone));
            ASSERT_NE(done, lines.end());
            ASSERT_NE(done + 1, lines.end());
            EXPECT_EQ(*(done + 1), c.headerLine);
        }
        EXPECT_EQ(form->sLastClassName, c.lastClassAfter);
        view.warnings.clear();
        view.errors.clear();
    }
    // Ini Gen names the class of the last completed Cpp Gen, whatever definition it came from.
    testing::WriteFileBytes(Path("Config.csv"), ReadFileBytes(TestDataPath("golden/ini_worked_example/definition.csv")));
    const std::size_t before = view.log.size();
    form->IniGenClicked();
    WaitForRun();
    EXPECT_EQ(view.log.back(), line("Config", texts::kIniWritten));
    EXPECT_GT(view.log.size(), before);
}

// Each command logs what the check finds as File Load does: the count and the first five, however
// many rows are at fault.
TEST_F(FormControllerTest, CommandsLogTheCheckFindingsCappedAsFileLoadDoes) {
    std::string definition = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n";
    for (int i = 0; i < 40; ++i) definition += "1,S,K" + std::to_string(i) + ",CString,1,0,1,c,\n";
    testing::WriteFileBytes(Path("Config.csv"), definition);
    Load("Config.csv");
    SaveAs("Config");
    // Collects the lines that do not begin with "[": findings are logged without a time stamp,
    // which sets them apart from the form's own lines.
    const auto untimedFrom = [this](std::size_t first) {
        std::vector<std::string> lines;
        for (std::size_t i = first; i < view.log.size(); ++i)
            if (!view.log[i].starts_with("[")) lines.push_back(view.log[i]);
        return lines;
    };
    const std::string finding = ": Type \"CString\" is known to the header only: ReadIni and SaveIni treat the entry as of no type";
    const std::vector<std::string> expected = {
        "colvane-gen --check finds 40 things to look at in Config.csv; the first 5:",
        "Config.csv:2" + finding, "Config.csv:3" + finding, "Config.csv:4" + finding,
        "Config.csv:5" + finding, "Config.csv:6" + finding};
    EXPECT_EQ(untimedFrom(0), expected);
    for (const auto command : {&FormController::CppGenClicked, &FormController::IniGenClicked}) {
        const std::size_t before = view.log.size();
        (form.get()->*command)();
        WaitForRun();
        EXPECT_EQ(untimedFrom(before), expected);
    }
}

// The findings judge the class the form would write now: its flavour and template set.
TEST_F(FormControllerTest, TheFindingsFollowTheCurrentChoices) {
    testing::WriteFileBytes(Path("Config.csv"), "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n1,S,On,bool,1,0,false,c,\n");
    // Picks out only the finding about misread defaults, so the form's other lines do not disturb
    // the counts.
    const auto misreadLines = [this](std::size_t first) {
        std::vector<std::string> lines;
        for (std::size_t i = first; i < view.log.size(); ++i)
            if (view.log[i].find(" is misread by the ") != std::string::npos) lines.push_back(view.log[i]);
        return lines;
    };
    Load("Config.csv");
    SaveAs("Config");
    // The classic VCL class compares case-sensitively, so the lower-case "false" of the definition
    // would be read back as true.
    EXPECT_EQ(misreadLines(0), std::vector<std::string>{"Config.csv:2: Default \"false\" of the bool entry On is misread by "
                                                        "the classic VCL profile class from the INI file: the class "
                                                        "reads only \"FALSE\" and \"0\" as false, case-sensitively, so "
                                                        "it reads true"});
    // Switches to MFC, with the template set still classic: the finding stays but must now name
    // the other class.
    form->ToolChosen(1);
    std::size_t before = view.log.size();
    form->CppGenClicked();
    WaitForRun();
    ASSERT_EQ(misreadLines(before).size(), 1u);
    EXPECT_NE(misreadLines(before)[0].find("the classic MFC class"), std::string::npos);
    // With the mended set the default is read back as written, so neither command may log the
    // finding.
    form->TemplatesChosen(1);
    for (const auto command : {&FormController::CppGenClicked, &FormController::IniGenClicked}) {
        before = view.log.size();
        (form.get()->*command)();
        WaitForRun();
        EXPECT_TRUE(misreadLines(before).empty());
    }
}

// File Load takes any name, as it always did, and logs so; a file that cannot be read is then
// named with the reason where the findings would stand, not left for Cpp Gen to find.
TEST_F(FormControllerTest, FileLoadOfAFileThatCannotBeReadLogsTheReadsFailure) {
    // A folder with a file's name exists but cannot be read as a file, which is a different
    // failure from a name that does not exist.
    std::filesystem::create_directory(Path("Folder.csv"));
    for (const std::string name : {"Missing.csv", "Folder.csv"}) {
        SCOPED_TRACE(name);
        const std::size_t before = view.log.size();
        Load(name);
        // Exactly two lines: File Load's usual success line and the reason the read failed.
        ASSERT_EQ(view.log.size(), before + 2);
        EXPECT_EQ(view.log[before], kStamp + name + " \xC6\xC4\xC0\xCF\xC0\xBB \xBA\xD2\xB7\xAF\xBF\xC0\xB1\xE2 \xBC\xBA\xB0\xF8!!.");
        const std::string failure = view.log[before + 1];
        EXPECT_TRUE(failure.starts_with(name + ": error: ")) << failure;
        // ": error: " is nine characters long, so a longer line must go on to give a cause.
        EXPECT_GT(failure.size(), name.size() + 9) << "no cause given";
        EXPECT_EQ(view.loadName, name);
        EXPECT_TRUE(view.warnings.empty());
    }
}

TEST_F(FormControllerTest, DialogsStartInTheDefinitionsFolderAndTheLastSaveFolder) {
    std::filesystem::create_directories(Path("work"));
    std::filesystem::create_directories(Path("out"));
    testing::WriteFileBytes(Path("work/Config.csv"), "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n");
    form->FileLoadClicked();  // cancelled: nothing changes
    // Nothing has been loaded yet, so the dialog is given no folder. The view records this
    // although the dialog is cancelled.
    EXPECT_EQ(view.openFolders.back(), "");
    EXPECT_TRUE(view.loadName.empty());
    Load("work/Config.csv");
    EXPECT_EQ(view.loadName, "Config.csv");
    EXPECT_EQ(view.className, "TConfig");
    form->FileLoadClicked();
    EXPECT_EQ(view.openFolders.back(), DirectoryPart(Path("work/Config.csv")));
    SaveAs("out/Config");
    // Before anything has been saved, Save As opens in the definition's folder and proposes its
    // name without the extension.
    EXPECT_EQ(view.saveFolders.back(), DirectoryPart(Path("work/Config.csv")));
    EXPECT_EQ(view.proposedNames.back(), "Config");
    EXPECT_EQ(view.saveNames, "Config.cpp / Config.h");
    EXPECT_EQ(form->sIniFileName, Path("out/Config") + ".ini");
    form->SaveAsClicked();
    // After a save, the dialog opens in the folder of that save and no longer in the definition's.
    EXPECT_EQ(view.saveFolders.back(), DirectoryPart(Path("out/Config")));
}

TEST_F(FormControllerTest, SaveAsRefusesAReadOnlyFileAndAsksAgainWithItsName) {
    testing::WriteFileBytes(Path("Fixed"), "");
    std::filesystem::permissions(Path("Fixed"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                    std::filesystem::perms::others_read);
    // The first answer is refused, which brings the dialog up again within the same click; the
    // second answer ends it.
    view.saveAnswers = {Path("Fixed"), Path("Config")};
    form->SaveAsClicked();
    // Made writable again before the first assertion, which could leave the test early; Windows
    // does not delete read-only files, so the folder could not be cleared.
    std::filesystem::permissions(Path("Fixed"), std::filesystem::perms::owner_all);
    ASSERT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(view.warnings[0].rfind("Read Only File!!.\n", 0), 0u) << view.warnings[0];
    ASSERT_EQ(view.proposedNames.size(), 2u);
    EXPECT_EQ(view.proposedNames[1], "Fixed");
    EXPECT_EQ(form->sHeaderFileName, Path("Config") + ".h");
}

class RunningIniGenTest : public FormControllerTest {
protected:
    // Loads and chooses the save name without a pause, then slows down only the INI run. The old
    // INI file is in place beforehand, so tests can tell whether a run replaced it.
    void SetUp() override {
        FormControllerTest::SetUp();
        testing::WriteFileBytes(Path("Config.csv"), LongDefinition(8));
        testing::WriteFileBytes(Path("Config.ini"), kOld);
        Load("Config.csv");
        SaveAs("Config");
        form->SetIniBytePause(std::chrono::milliseconds(3));  // about a second for these rows
        form->IniGenClicked();
        // The tests of this fixture need a run in progress, so none of them goes on without one.
        ASSERT_TRUE(form->CommandRunning());
    }
    const std::string kOld = "[Old]\r\nKey=1\r\n";
};

TEST_F(RunningIniGenTest, ClicksAndChoicesDuringTheRunAreDropped) {
    const std::size_t lines = view.log.size();
    form->FileLoadClicked();
    form->SaveAsClicked();
    form->CppGenClicked();
    form->IniGenClicked();
    form->ToolChosen(1);
    form->IniFunctionChosen(1);
    form->TemplatesChosen(1);
    // The one entry comes from the Load in SetUp; the click during the run must not have opened a
    // second dialog.
    EXPECT_EQ(view.openFolders.size(), 1u);
    EXPECT_EQ(view.saveFolders.size(), 1u);
    EXPECT_EQ(view.log.size(), lines);
    EXPECT_EQ(form->nToolSelect, 0);
    EXPECT_EQ(form->nIniFunction, 0);
    EXPECT_EQ(form->templateSet, TemplateSet::Classic);
    EXPECT_EQ(view.tool, 0);  // the view is told back what stands
    EXPECT_EQ(view.templates, 0);
    WaitForRun();
    EXPECT_FALSE(view.progress.has_value());
    ASSERT_FALSE(view.progressShown.empty());
    // Counted in thousandths, so the last value shown must be at least 95 percent.
    EXPECT_GE(view.progressShown.back(), 950);
    EXPECT_EQ(view.log.back(), kStamp + ".ini \xBB\xFD\xBC\xBA \xBC\xBA\xB0\xF8!!");  // ".ini 생성 성공!!"
    EXPECT_EQ(view.quitsByExit, 0);
}

TEST_F(RunningIniGenTest, ExitAsksAndAYesStopsTheRunLeavingTheIniFileAsItWas) {
    view.askAnswers = {true};
    form->ExitClicked();
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0], texts::kAskStopIniGen);
    EXPECT_EQ(view.quitsByExit, 0);  // not before the run has ended
    WaitForRun();
    EXPECT_EQ(view.quitsByExit, 1);
    // The run stopped on the way, so the file must hold its earlier bytes, not the part written so
    // far.
    EXPECT_EQ(ReadFileBytes(Path("Config.ini")), kOld);
}

TEST_F(RunningIniGenTest, CloseWithANoLetsTheRunFinish) {
    // No answer is queued, so the question is answered with no; false tells the window to stay
    // open.
    EXPECT_FALSE(form->CloseRequested());
    EXPECT_EQ(view.questions.size(), 1u);
    WaitForRun();
    EXPECT_EQ(view.closes, 0);
    EXPECT_NE(ReadFileBytes(Path("Config.ini")), kOld);
    // With the run over, the same request is granted at once.
    EXPECT_TRUE(form->CloseRequested());
}

// The run ends while the stop question is shown: that question goes, and the plain one is asked.
TEST_F(RunningIniGenTest, ARunThatEndsWhileTheQuestionIsShownGetsThePlainQuestion) {
    const struct {
        bool quit;
        int quits;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quit);
        // The first case uses the run started in SetUp; the second needs a new one, because the
        // first has finished.
        if (!form->CommandRunning()) {
            form->IniGenClicked();
            ASSERT_TRUE(form->CommandRunning());
        }
        view.questions.clear();
        view.quitsByExit = 0;
        view.dismissals = 0;
        // Takes posted calls while the question is open, as the window's loop would, until the run
        // has ended. The controller then dismisses the question, and the view keeps the queued
        // answer for the one that follows.
        view.whileAsking = [this] { ASSERT_TRUE(view.RunUntil([this] { return !form->CommandRunning(); })); };
        view.askAnswers = {c.quit};
        form->ExitClicked();
        EXPECT_EQ(view.dismissals, 1);
        ASSERT_EQ(view.questions.size(), 2u);
        EXPECT_EQ(view.questions[0], texts::kAskStopIniGen);
        EXPECT_EQ(view.questions[1], texts::kAskQuitAfterRun);
        EXPECT_EQ(view.quitsByExit, c.quits);
        EXPECT_EQ(view.log.back(), kStamp + ".ini \xBB\xFD\xBC\xBA \xBC\xBA\xB0\xF8!!");  // finished, not stopped
    }
}

TEST_F(FormControllerTest, ExitWithNoRunQuitsAtOnceWithoutAQuestion) {
    form->ExitClicked();
    EXPECT_EQ(view.quitsByExit, 1);
    EXPECT_TRUE(view.questions.empty());
    EXPECT_TRUE(form->CloseRequested());
}

TEST_F(FormControllerTest, CloseDuringCppGenWaitsForItsEndWithoutAQuestion) {
    testing::WriteFileBytes(Path("Config.csv"), ReadFileBytes(TestDataPath("golden/class_vcl_profile/definition.csv")));
    Load("Config.csv");
    SaveAs("Config");
    form->CppGenClicked();
    ASSERT_TRUE(form->CommandRunning());
    // Refused for now, but remembered: the controller closes the window itself once the run has
    // ended.
    EXPECT_FALSE(form->CloseRequested());
    WaitForRun();
    EXPECT_EQ(view.closes, 1);
    EXPECT_TRUE(view.questions.empty());
}

// A read error in the middle of the definition, after File Load read it whole: each command
// logs its own line, warns with the file and the system's cause, and writes nothing.
TEST_F(FormControllerTest, ADefinitionThatFailsToReadIsWarnedOfAndNothingIsWritten) {
    const std::string definition = ReadFileBytes(TestDataPath("golden/class_vcl_profile/definition.csv"));
    testing::WriteFileBytes(Path("Config.csv"), definition);
    testing::WriteFileBytes(Path("Config.h"), "old header\r\n");
    testing::WriteFileBytes(Path("Config.ini"), "[Old]\r\nKey=1\r\n");
    Load("Config.csv");
    SaveAs("Config");
    const std::string csv = Path("Config.csv");
    // Installed after Load and SaveAs, so that File Load still reads the whole file. From the
    // middle of the definition on, reads of this one path fail with EIO; 0 lets any other step go
    // ahead.
    SetFileFaultHook([csv, half = definition.size() / 2](FileStep step, const std::string& read, std::uint64_t at) {
        return step == FileStep::Read && read == csv && at >= half ? EIO : 0;
    });
    const struct {
        void (FormController::*command)();
        std::string_view line;
    } cases[] = {{&FormController::CppGenClicked, texts::kCsvOpenFailedFirst},
                 {&FormController::IniGenClicked, texts::kIniCsvOpenFailed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared for each command, so that the single warning expected below belongs to this one.
        view.warnings.clear();
        (form.get()->*c.command)();
        WaitForRun();
        EXPECT_EQ(view.log.back(), kStamp + std::string(c.line));
        ASSERT_EQ(view.warnings.size(), 1u);
        EXPECT_EQ(view.warnings[0], FillMessage(texts::kWarnOpenFailed, {csv, std::strerror(EIO)}));
        EXPECT_TRUE(view.errors.empty());
        EXPECT_TRUE(view.enabled[FormCommand::CppGen]);
    }
    // The hook is set through a free function and not on the form, so it does not go away with the
    // controller and has to be taken out here.
    SetFileFaultHook({});
    // The exact set of names shows that no source file was made and that no temporary file was
    // left behind.
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Config.csv", "Config.h", "Config.ini"}));
    EXPECT_EQ(ReadFileBytes(Path("Config.h")), "old header\r\n");
    EXPECT_EQ(ReadFileBytes(Path("Config.ini")), "[Old]\r\nKey=1\r\n");
}

TEST(FillMessage, ReplacesEachNumberOnceAndLeavesTheArgumentsText) {
    // The "%2" that arrives inside the first argument is not filled in again, and "%3", which has
    // no argument, stays as it is.
    EXPECT_EQ(FillMessage("A %1 B %2 C %3", {"x%2", "y"}), "A x%2 B y C %3");
    EXPECT_EQ(FillMessage("100%", {"x"}), "100%");
}

}  // namespace
}  // namespace colvane
