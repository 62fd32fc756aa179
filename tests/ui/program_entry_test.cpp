// The program entry: its arguments, the display checks, the runtime folder and the loop's end.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <map>

#include "../cli_process.h"
#include "FormFixture.h"
#include "ui/Application.h"

namespace colvane::uitest {
namespace {

using Environment = std::vector<std::pair<const char*, const char*>>;

// Returns a function shaped like getenv over a small table: the value, or null for a name not in
// it. A name set to "" gives an empty string, so set-but-empty and unset remain distinct. The
// table is captured by reference and must outlive the returned function, so do not pass a
// temporary.
std::function<const char*(const char*)> Lookup(const Environment& environment) {
    return [&environment](const char* name) -> const char* {
        for (const auto& [key, value] : environment)
            if (std::string_view(key) == name) return value;
        return nullptr;
    };
}

TEST(ProgramEntry, ReturnsZeroWhicheverWayTheLoopEnds) {
    struct Way {
        const char* what;
        // Run from inside the event loop; it reads frm_Main only then, when the form exists.
        std::function<void()> end;
    };
    const Way ways[] = {
        {"Exit", [] { frm_Main->imgExitClick(frm_Main->imgExit); }},
        {"close box", [] { frm_Main->close(); }},
    };
    // Qt allows one application object per process, so the runs share the one that main() made.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        bool formWasShown = false;
        const int status = RunColvane(*application, std::nullopt, [&] {
            formWasShown = frm_Main != nullptr && frm_Main->isVisible();
            // The zero timer puts the ending off until the event loop handles it, so it is the
            // running loop that gets ended.
            QTimer::singleShot(0, way.end);
            // Goes with the form, so it cannot end a later test's loop.
            QTimer::singleShot(5000, frm_Main, [] { QCoreApplication::exit(99); });
        });
        // A loop that the chosen way fails to end is stopped after five seconds with 99, so the
        // test fails here instead of hanging.
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(formWasShown);
        // The form must be gone when the run returns; this also drops the five-second timer bound
        // to it.
        EXPECT_EQ(frm_Main, nullptr);
    }
}

TEST(ProgramEntry, DefinitionOnTheCommandLineIsLoadedAsFileLoadWould) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testing::WriteFileBytes(QFile::encodeName(folder.filePath(QStringLiteral("Config.csv"))).toStdString(),
                            "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n1,S,K,int,0,0,1,c,\n");
    // The working folder belongs to the whole process, so it is kept here and put back before the
    // checks, for the tests that follow.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    QString dir, name, box, firstLine, dialogFolder;
    std::string path;
    // The values are copied out inside the callback because the form no longer exists once the run
    // has returned.
    RunColvane(*application, QStringLiteral("Config.csv"), [&] {
        dir = frm_Main->lbl_LoadDir->text();
        name = frm_Main->lbl_LoadFileName->text();
        box = frm_Main->edt_SaveFile->text();
        path = frm_Main->Controller().sCsvFileName;
        // item(0) is null on an empty list; an empty string instead lets the check below fail with
        // a plain message.
        firstLine = frm_Main->lst_Status->count() > 0 ? frm_Main->lst_Status->item(0)->text() : QString();
        dialogFolder = QString::fromStdString(frm_Main->Controller().OpenFolder());
        QTimer::singleShot(0, frm_Main, [] { frm_Main->close(); });
        QTimer::singleShot(5000, frm_Main, [] { QCoreApplication::exit(99); });
    });
    QDir::setCurrent(before);
    // A relative name is taken as the open dialog would return it: a full path.
    const QString full = QFileInfo(folder.filePath(QStringLiteral("Config.csv"))).absoluteFilePath();
    // The folder is shown with a closing slash.
    EXPECT_EQ(dir, QFileInfo(full).absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(name, QStringLiteral("Config.csv"));
    // The proposed class name is "T" and the file's base name, so Config.csv gives TConfig.
    EXPECT_EQ(box, QStringLiteral("TConfig"));
    EXPECT_EQ(path, QFile::encodeName(full).toStdString());
    // Only the end is compared, since the line begins with the time of the run.
    EXPECT_TRUE(firstLine.endsWith(U("] Config.csv 파일을 불러오기 성공!!."))) << firstLine.toStdString();
    EXPECT_EQ(dialogFolder, QFileInfo(full).absolutePath() + QLatin1Char('/'));
}

TEST(ProgramEntry, ArgumentsAreOneDefinitionOrHelpAmongQtsOwnOptions) {
    // Expected reading of one argument list, given without the program's name. In the table usage
    // is true just where problem has a text, and platform is set only where the option came with a
    // value.
    struct Case {
        QStringList arguments;
        std::optional<QString> definition;
        bool help;
        bool usage;
        bool version = false;
        const char* problem = "";
        std::optional<std::string> platform = {};
    };
    const QString csv = QStringLiteral("Config.csv");
    const QString platform = QStringLiteral("-platform");
    const QString offscreen = QStringLiteral("offscreen");
    // The parser must know which Qt options take a value. In "-platform offscreen Config.csv" the
    // word offscreen belongs to the option, otherwise it would be the definition and Config.csv
    // one too many; "-reverse" takes none, so the Config.csv after it is the definition. After
    // "--" even "-odd.csv" is a file name.
    const Case cases[] = {
        {{}, std::nullopt, false, false},
        {{csv}, csv, false, false},
        {{QStringLiteral("-h")}, std::nullopt, true, false},
        {{QStringLiteral("--help")}, std::nullopt, true, false},
        {{QStringLiteral("--verbose")}, std::nullopt, false, true, false, "unrecognized option '--verbose'"},
        {{QStringLiteral("-V")}, std::nullopt, false, false, true},
        {{QStringLiteral("--version")}, std::nullopt, false, false, true},
        // Help and the version win wherever they stand, as in every GNU tool.
        {{QStringLiteral("--version"), QStringLiteral("a.csv")}, std::nullopt, false, false, true},
        {{platform, offscreen, QStringLiteral("--version")}, std::nullopt, false, false, true, "", "offscreen"},
        {{QStringLiteral("--bogus"), QStringLiteral("--help")}, std::nullopt, true, false},
        {{QStringLiteral("a.csv"), QStringLiteral("b.csv")}, std::nullopt, false, true, false,
         "one definition at a time: 'b.csv' as well"},
        // Qt's own options, with one dash or two, and the value they take.
        {{platform, offscreen, csv}, csv, false, false, false, "", "offscreen"},
        {{QStringLiteral("--platform"), QStringLiteral("xcb")}, std::nullopt, false, false, false, "", "xcb"},
        {{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-reverse"), csv}, csv, false, false},
        {{platform}, std::nullopt, false, true, false, "option '-platform' requires an argument"},
        {{QStringLiteral("--"), QStringLiteral("-odd.csv")}, QStringLiteral("-odd.csv"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const StartArguments start = ReadStartArguments(c.arguments);
        EXPECT_EQ(start.definition, c.definition);
        EXPECT_EQ(start.help, c.help);
        EXPECT_EQ(start.usage, c.usage);
        EXPECT_EQ(start.version, c.version);
        EXPECT_EQ(start.problem, c.problem);
        EXPECT_EQ(start.platform, c.platform);
    }
}

// The environment and the X probe are both passed in, so all cases run without a real server and
// without changing the process's own environment.
TEST(ProgramEntry, NoDisplayOrOneThatDoesNotAnswerIsNamedWithTheCommandLineTool) {
    struct Case {
        Environment environment;
        // What the probe answers if it is asked.
        bool xAnswers;
        bool missing;
        std::optional<std::string> platform = {};  // -platform's value
    };
    // An empty DISPLAY counts as unset, so it is missing even where the probe would answer. In the
    // last row "-platform xcb" overrides offscreen from the environment, so a display is needed
    // again and none is named.
    const Case cases[] = {
        {{}, true, true},
        {{{"DISPLAY", ""}}, true, true},
        {{{"DISPLAY", ":0"}}, true, false},
        {{{"DISPLAY", ":99"}}, false, true},
        {{{"DISPLAY", ":99"}, {"QT_QPA_PLATFORM", "xcb"}}, false, true},
        {{{"QT_QPA_PLATFORM", "xcb"}}, true, true},
        // Not X11: Qt's own to report.
        {{{"DISPLAY", ":99"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false, false},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, false, false},
        // -platform stands for QT_QPA_PLATFORM, either way.
        {{}, false, false, "offscreen"},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true, true, "xcb"},
    };
    for (const Case& c : cases) {
        // Stays empty when the probe is never asked, as when DISPLAY is unset.
        std::string asked;
        const std::optional<std::string> reason = MissingDisplay(
            Lookup(c.environment),
            [&](const std::string& display) {
                asked = display;
                return c.xAnswers;
            },
            c.platform);
        SCOPED_TRACE(reason.value_or("no reason"));
        EXPECT_EQ(reason.has_value(), c.missing) << c.environment.size();
        if (reason) {
            // Searching backwards from position 0 can only match at the start, so this tests for a
            // prefix.
            EXPECT_EQ(reason->rfind("colvane: no display available (", 0), 0u);
            EXPECT_NE(reason->find("use colvane-gen for the command line (colvane-gen --help)"), std::string::npos);
            // If a display was tried, the message must name it, as ":99" here.
            if (!asked.empty()) {
                EXPECT_NE(reason->find(asked), std::string::npos);
            }
        }
    }
}

// The program itself, with no X server behind the display it is given.
TEST(ProgramEntry, ADisplayThatNamesNoServerEndsWithStatusOneAndTheMessage) {
    const char* display = ":4711";
    // A local X server for display :N listens on the socket XN in this folder, so the test first
    // makes sure that nobody uses 4711.
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X4711"));
    const struct {
        const char* what;
        std::string display;
        const char* reason;
    } cases[] = {
        {"unreachable", display, "cannot connect to the X display :4711"},
        {"unset", "", "DISPLAY is not set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The blank platform matters because main() may have set offscreen for this process; under
        // that setting the program needs no display and would not give the message.
        const testing::ProcessResult result = testing::RunProgram(
            COLVANE_APP_PATH, {}, {}, {{"DISPLAY", c.display}, {"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", ""}});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "colvane: no display available (" + std::string(c.reason) +
                                  "); use colvane-gen for the command line (colvane-gen --help)\n");
        // The message goes to standard error alone.
        EXPECT_TRUE(result.out.empty());
    }
}

TEST(ProgramEntry, HelpAndVersionNeedNoDisplayAndWrongArgumentsPointToHelp) {
    const testing::ProcessResult help = testing::RunProgram(COLVANE_APP_PATH, {"--help"}, {}, {{"DISPLAY", ""}});
    EXPECT_EQ(help.status, 0);
    // Only the first line is pinned in full; the options below it are merely looked for, so the
    // help text can grow.
    EXPECT_EQ(help.out.rfind("usage: colvane [OPTION]... [DEFINITION.csv]\n", 0), 0u) << help.out;
    for (const char* option : {"-h, --help", "-V, --version"}) EXPECT_NE(help.out.find(option), std::string::npos) << option;
    for (const char* option : {"-V", "--version"}) {
        const testing::ProcessResult version = testing::RunProgram(COLVANE_APP_PATH, {option}, {}, {{"DISPLAY", ""}});
        EXPECT_EQ(version.status, 0) << option;
        EXPECT_EQ(version.out, "colvane 1.2.0.0\n") << option;
    }
    const testing::ProcessResult wrong =
        testing::RunProgram(COLVANE_APP_PATH, {"a.csv", "b.csv"}, {}, {{"QT_QPA_PLATFORM", "offscreen"}});
    // Status 2 stands for wrong arguments, apart from the 1 for a missing display. With the
    // offscreen platform a display cannot be the cause.
    EXPECT_EQ(wrong.status, 2);
    // Compares the end only, since the line naming the problem comes before the usage.
    EXPECT_TRUE(wrong.err.ends_with("usage: colvane [OPTION]... [DEFINITION.csv]\n"
                                    "Try 'colvane --help' for more information.\n"))
        << wrong.err;
}

// The window's own options answer the same whether a display is there, missing or unreachable,
// with Qt's options among them.
TEST(ProgramEntry, OptionsAnswerTheSameWithOrWithoutADisplay) {
    // In turn: no display, one that does not answer, and a platform that needs none.
    const std::map<std::string, std::string> displays[] = {
        {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", ""}},
        {{"DISPLAY", ":4711"}, {"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", ""}},
        {{"QT_QPA_PLATFORM", "offscreen"}},
    };
    for (const auto& environment : displays) {
        // The map is sorted by key, so this prints the DISPLAY value for the first two and
        // "offscreen" for the third.
        SCOPED_TRACE(environment.begin()->second);
        const auto bogus = testing::RunProgram(COLVANE_APP_PATH, {"--bogus"}, {}, environment);
        // Status 2 even without a display shows that the arguments are judged before the display
        // is looked for; the other order would give 1.
        EXPECT_EQ(bogus.status, 2);
        EXPECT_EQ(bogus.err.rfind("colvane: unrecognized option '--bogus'\nusage: colvane ", 0), 0u) << bogus.err;
        // The value after "-platform" must not be taken for a definition, and "--version" behind
        // it must still be seen.
        const auto version = testing::RunProgram(COLVANE_APP_PATH, {"-platform", "offscreen", "--version"}, {}, environment);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, "colvane 1.2.0.0\n");
        const auto help = testing::RunProgram(COLVANE_APP_PATH, {"-style", "fusion", "-h"}, {}, environment);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind("usage: colvane ", 0), 0u) << help.out;
    }
}

}  // namespace
}  // namespace colvane::uitest
