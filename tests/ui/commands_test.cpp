// Cpp Gen and Ini Gen through the real form: refusals, full runs, errors and missing files.
#include <sys/resource.h>

#include <QRadioButton>
#include <QRegularExpression>
#include <csignal>
#include <cstring>

#include "../cli_process.h"
#include "FormFixture.h"

namespace colvane::uitest {
namespace {

using testing::BytesEqual;
using testing::ReadFileBytes;
using testing::TestDataPath;

// The clock the hand-written class files were dated with.
constexpr LocalTime kGoldenTime{2009, 3, 15, 10, 20, 30, 400};
// Must agree with kGoldenTime: 10, 20, 30 and 400 print as 10:20:30.400. The trailing space
// belongs to the stamp, so a message that itself starts with a space, such as Ini Gen's start
// line, shows two.
const QString kGoldenStamp = QStringLiteral("[10:20:30.400] ");

// FormTest::Stamped is tied to kStamp; this variant takes the stamp, because CommandTest runs on
// another clock.
QStringList StampedAt(const QString& stamp, std::initializer_list<const char*> messages) {
    QStringList lines;
    for (const char* message : messages) lines << stamp + U(message);
    return lines;
}

// The check's findings, which every command logs after its start line, left out.
const QRegularExpression kFindingLine(QStringLiteral("^[^\\[ ]+\\.csv:\\d+: "));
QStringList WithoutFindings(const QStringList& lines) {
    QStringList kept;
    // A line is dropped if it is the count line or starts like "Config.csv:3: ". The pattern
    // allows neither "[" nor a space before ".csv", so a stamped log line can never match,
    // whatever its message says.
    for (const QString& line : lines)
        if (!line.startsWith(QStringLiteral("colvane-gen --check finds ")) && !kFindingLine.match(line).hasMatch())
            kept << line;
    return kept;
}

// Puts the golden definition in the folder as Config.csv and sets the clock to the golden time, so
// that generated files can be compared byte for byte with the golden ones. It neither loads the
// definition nor chooses a save location; each test does that itself.
class CommandTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // The clock function given to the controller reads this member at each call, so changing
        // it after the form is built still takes effect.
        clock = kGoldenTime;
        WriteFile(QStringLiteral("Config.csv"), ReadFileBytes(TestDataPath("golden/class_vcl_profile/definition.csv")));
    }
    // Checks, inside every box the command shows, that its own button pair is disabled.
    void WatchButtons(ClickLabel* image, ClickLabel* caption) {
        // The callback is stored in the current dialogs object. SetUp replaces that object, so a
        // test that calls SetUp again has to call WatchButtons again. Ask does not run the
        // callback; only warnings and errors are counted.
        dialogs->whileShown = [this, image, caption] {
            ++boxesShown;
            // A box counts once here, even when both the image and its caption are enabled.
            if (image->isEnabled() || caption->isEnabled()) ++enabledWhileShown;
        };
    }
    static void ExpectEnabled(ClickLabel* image, ClickLabel* caption) {
        EXPECT_TRUE(image->isEnabled());
        EXPECT_TRUE(caption->isEnabled());
    }
    int boxesShown = 0;
    int enabledWhileShown = 0;
};

using Handler = void (Tfrm_Main::*)(QObject*);

// One refused command: which preparations are made first, and the warning and log lines that must
// follow. `what` becomes part of the test's name, so it has to be unique and free of spaces and
// punctuation.
struct Refusal {
    const char* what;
    Handler handler;
    bool load;
    bool save;
    const char* warning;
    std::vector<const char*> lines;  // the first is stamped, the rest untimed
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Refusal. Without it a failure would print the parameter as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class Refusals : public CommandTest, public ::testing::WithParamInterface<Refusal> {};

// Makes only the preparations the case asks for, runs the handler and checks that the refusal
// shows exactly one warning, logs its lines and leaves the folder as SetUp made it.
TEST_P(Refusals, WarnLogAndWriteNothing) {
    const Refusal& r = GetParam();
    if (r.load) Load(QStringLiteral("Config.csv"));
    if (r.save) SaveAs(QStringLiteral("Config"));
    // The handler decides which button pair is watched; its image also serves as the sender.
    const bool cpp = r.handler == &Tfrm_Main::imgCppGenClick;
    ClickLabel* image = cpp ? form->imgCppGen : form->imgIniGen;
    ClickLabel* caption = cpp ? form->lblCppGen : form->lblIniGen;
    WatchButtons(image, caption);
    const int before = static_cast<int>(Log().size());

    Run(r.handler, image);

    EXPECT_EQ(dialogs->warnings, QStringList{QLatin1String(r.warning)});
    // Only the start line carries the stamp. The reasons that follow it are compared bare.
    QStringList expected{kGoldenStamp + U(r.lines.front())};
    for (std::size_t i = 1; i < r.lines.size(); ++i) expected << U(r.lines[i]);
    EXPECT_EQ(LogFrom(before), expected);
    // SetUp writes Config.csv in every case, even where it is never loaded, so it is the one file
    // expected.
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Config.csv")});
    // A relative path, so this looks in the working directory of the test process and not in the
    // temporary folder. A file name built from an empty save location would end up there.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral(".ini")));
    EXPECT_EQ(boxesShown, 1);
    // Zero means that the warning came up while the command still held its buttons disabled. A
    // conversion error differs: its box appears after they are back.
    EXPECT_EQ(enabledWhileShown, 0);
    ExpectEnabled(image, caption);
}

// The cases with neither file nor location expect the File Load warning, which fixes the order of
// the checks: the CSV file first, then the save location.
INSTANTIATE_TEST_SUITE_P(
    Preconditions, Refusals,
    ::testing::Values(
        Refusal{"CppGenBeforeFileLoad", &Tfrm_Main::imgCppGenClick, false, false, "Load for CSV File by Trans.\nChoose the CSV definition with File Load (Ctrl+O) first.",
                {"cpp/h 파일 작성 시작", "CSV 파일 검사 : 오류 - 변환할 파일 미로드.."}},
        Refusal{"CppGenBeforeFileLoadWithSaveLocation", &Tfrm_Main::imgCppGenClick, false, true,
                "Load for CSV File by Trans.\nChoose the CSV definition with File Load (Ctrl+O) first.", {"cpp/h 파일 작성 시작", "CSV 파일 검사 : 오류 - 변환할 파일 미로드.."}},
        Refusal{"CppGenBeforeSaveAs", &Tfrm_Main::imgCppGenClick, true, false, "Select by Save Location.\nChoose where the .h, .cpp and .ini go with Save As (Ctrl+S) first.",
                {"cpp/h 파일 작성 시작", "Save File Check", "cpp/h File Check : Error - Incorrect File Save Location.."}},
        Refusal{"IniGenBeforeFileLoad", &Tfrm_Main::imgIniGenClick, false, false, "Load for CSV File by Trans.\nChoose the CSV definition with File Load (Ctrl+O) first.",
                {" Ini 파일 작성 시작!!", "CSV 파일 검사 : 오류 - 변환할 파일 미로드.."}},
        // Without a save location the INI file would be named ".ini"; refused instead.
        Refusal{"IniGenBeforeSaveAs", &Tfrm_Main::imgIniGenClick, true, false, "Select by Save Location.\nChoose where the .h, .cpp and .ini go with Save As (Ctrl+S) first.",
                {" Ini 파일 작성 시작!!", "Save File Check", "ini File Check : Error - Incorrect File Save Location.."}}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.what); });

// Compares both generated files with the golden class, then the log in two parts: the stamped
// steps without the findings, and the findings against the real command line tool. A second run
// shows what the remembered class name changes.
TEST_F(CommandTest, CppGenWritesTheClassAndLogsEachStep) {
    Load(QStringLiteral("Config.csv"));
    SaveAs(QStringLiteral("out/Config"));
    // Made only after Save As: the folder has to exist when the command runs, not when the
    // location is chosen.
    QDir().mkpath(Path(QStringLiteral("out")));
    const int before = static_cast<int>(Log().size());

    Run(&Tfrm_Main::imgCppGenClick, form->imgCppGen);

    EXPECT_TRUE(dialogs->warnings.isEmpty()) << dialogs->warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath("golden/class_vcl_profile/Config.h")),
                           ReadFile(QStringLiteral("out/Config.h"))));
    EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath("golden/class_vcl_profile/Config.cpp")),
                           ReadFile(QStringLiteral("out/Config.cpp"))));
    EXPECT_EQ(WithoutFindings(LogFrom(before)), StampedAt(kGoldenStamp, {"cpp/h 파일 작성 시작", "Templates : classic", "TConfig Header 파일 작성 시작!!",
                                                        "TConfig 헤더 작성 완료.", ".h 파일 작성 완료!!",
                                                        "TConfig 소스 파일 작성 시작!!",
                                                        "TConfig ReadIni(char* cFileName_) 작성 완료!!",
                                                        "TConfig SaveIni(char* cFileName_) 작성 완료!!",
                                                        "TConfig 생성 완료!!", "Config.cpp 작성 성공!!"}));
    // The findings follow the start line and the templates line: their count and the first five of
    // what colvane-gen --check prints for the same file, in File Load's shape.
    const testing::ProcessResult check =
        testing::RunProgram(COLVANE_GEN_PATH, {"--check", "Config.csv"}, folder.path().toStdString());
    ASSERT_EQ(check.status, 0) << check.err;
    const QStringList findings = QString::fromStdString(check.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // More than five are needed for the "the first 5" wording to apply, and the loop below reads
    // indexes 0 to 4 without a further check.
    ASSERT_GT(findings.size(), 5);
    QStringList shown{QStringLiteral("colvane-gen --check finds %1 things to look at in Config.csv; the first 5:")
                          .arg(findings.size())};
    // The form leaves out the severity: "Config.csv:3: warning: text" from the tool is expected as
    // "Config.csv:3: text".
    for (int i = 0; i < 5; ++i) shown << QString(findings.at(i)).replace(QStringLiteral(": warning: "), QStringLiteral(": "));
    // Index 0 is the start line and index 1 the templates line. The six lines from index 2 are the
    // count and five findings.
    EXPECT_EQ(LogFrom(before).mid(2, static_cast<int>(shown.size())), shown);
    EXPECT_EQ(form->Controller().sLastClassName, "Config");
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("Config.csv"), QStringLiteral("out/Config.cpp"),
                                    QStringLiteral("out/Config.h")}));
    ExpectEnabled(form->imgCppGen, form->lblCppGen);

    // A second run names the previous class in the header's result line too, and replaces both files.
    WriteFile(QStringLiteral("out/Config.h"), "stale");
    const int second = static_cast<int>(Log().size());
    Run(&Tfrm_Main::imgCppGenClick, form->lblCppGen);
    const QStringList again = WithoutFindings(LogFrom(second));
    // The same ten steps as in the first run. Index 4 is the header's result line, which read ".h
    // ..." then because no class had been generated before it.
    ASSERT_EQ(again.size(), 10);
    EXPECT_EQ(again[4], kGoldenStamp + U("Config.h 파일 작성 완료!!"));
    EXPECT_EQ(again[9], kGoldenStamp + U("Config.cpp 작성 성공!!"));
    EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath("golden/class_vcl_profile/Config.h")),
                           ReadFile(QStringLiteral("out/Config.h"))));
}

TEST_F(CommandTest, CppGenUnderMfcNamesTheClassWithC) {
    WriteFile(QStringLiteral("Config.csv"), ReadFileBytes(TestDataPath("golden/class_mfc/definition.csv")));
    Load(QStringLiteral("Config.csv"));
    const int loaded = static_cast<int>(WithoutFindings(Log()).size());  // the load line
    form->rgbToolSelect->item(1)->click();
    SaveAs(QStringLiteral("Config"));
    Run(&Tfrm_Main::imgCppGenClick, form->imgCppGen);
    EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath("golden/class_mfc/Config.h")), ReadFile(QStringLiteral("Config.h"))));
    EXPECT_TRUE(BytesEqual(ReadFileBytes(TestDataPath("golden/class_mfc/Config.cpp")), ReadFile(QStringLiteral("Config.cpp"))));
    // From `loaded`, offset 0 is the start line, 1 the templates line and 2 the first line that
    // names the class. `loaded` is taken before the tool is chosen and before Save As, so a line
    // logged by either would shift this index.
    EXPECT_EQ(WithoutFindings(Log()).at(loaded + 2), kGoldenStamp + U("CConfig CPP 파일 작성 시작!!"));
}

// Baud has no dimensions and gives one plain key. Port has Dim1 = 2 and gives Port_0 and Port_1,
// each with the default 3.
const char kIniDefinition[] =
    "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n"
    "1,Serial,Baud,int,0,0,9600,Baud rate,\n"
    "2,Serial,Port,int,2,0,3,Port,\n";

// Runs Ini Gen before and after a Cpp Gen. The result line starts with a bare ".ini" the first
// time and with "Config.ini" once a class has been generated.
TEST_F(CommandTest, IniGenResultLineCarriesTheLastGeneratedClass) {
    WriteFile(QStringLiteral("Config.csv"), kIniDefinition);
    Load(QStringLiteral("Config.csv"));
    SaveAs(QStringLiteral("Config"));
    WatchButtons(form->imgIniGen, form->lblIniGen);

    int before = static_cast<int>(Log().size());
    Run(&Tfrm_Main::imgIniGenClick, form->imgIniGen);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(LogFrom(before),
              StampedAt(kGoldenStamp, {" Ini 파일 작성 시작!!", "Ini 파일 생성 완료", ".ini 생성 성공!!"}));
    const std::string ini = ReadFile(QStringLiteral("Config.ini"));
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test:
    // the section must open the file.
    EXPECT_EQ(ini.rfind("[Serial]\r\nBaud=9600\r\nPort_0=3\r\nPort_1=3\r\n", 0), 0u) << ini;
    EXPECT_NE(ini.find("Baud=Baud rate\r\n"), std::string::npos) << ini;
    ExpectEnabled(form->imgIniGen, form->lblIniGen);

    Run(&Tfrm_Main::imgCppGenClick, form->imgCppGen);
    before = static_cast<int>(Log().size());
    Run(&Tfrm_Main::imgIniGenClick, form->lblIniGen);
    // value(2) gives an empty string when the log is too short, so a missing line fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(LogFrom(before).value(2), kGoldenStamp + U("Config.ini 생성 성공!!"));
    EXPECT_EQ(boxesShown, 0);
    EXPECT_TRUE(dialogs->warnings.isEmpty());
}

// The definition has only its header row and the fixture sets the byte pause to zero, so neither
// rows nor bytes account for the time. Only a lower bound is checked, which a slow machine cannot
// break.
TEST_F(CommandTest, IniGenPausesFiveMillisecondsAfterItsStartLine) {
    WriteFile(QStringLiteral("Config.csv"), "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n");
    Load(QStringLiteral("Config.csv"));
    SaveAs(QStringLiteral("Config"));
    const auto start = std::chrono::steady_clock::now();
    Run(&Tfrm_Main::imgIniGenClick, form->imgIniGen);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
}

struct DeletedCase {
    const char* what;
    Handler handler;
    const char* line;
};

// Deletes the definition between File Load and the command, so the handler holds a path that no
// longer opens. The old header stands by to show that nothing is overwritten or removed.
TEST_F(CommandTest, DefinitionDeletedAfterFileLoadWarnsAndTouchesNothing) {
    const DeletedCase cases[] = {
        {"Cpp Gen", &Tfrm_Main::imgCppGenClick, "CSV 파일 열기 실패!!  "},
        {"Ini Gen", &Tfrm_Main::imgIniGenClick, "CSV File 열기 시작"},
    };
    for (const DeletedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a new form, new dialogs and a new Config.csv, so the counts below start
        // from zero. The temporary folder is not renewed, which is why the loop clears up after
        // itself.
        SetUp();
        Load(QStringLiteral("Config.csv"));
        SaveAs(QStringLiteral("Config"));
        WriteFile(QStringLiteral("Config.h"), "old header");
        ASSERT_TRUE(QFile::remove(Path(QStringLiteral("Config.csv"))));
        const int before = static_cast<int>(Log().size());

        Run(c.handler, form->imgCppGen);

        const QStringList lines = LogFrom(before);
        ASSERT_GE(lines.size(), 1);
        EXPECT_EQ(lines.back(), kGoldenStamp + U(c.line));
        ASSERT_EQ(dialogs->warnings.size(), 1);
        EXPECT_TRUE(dialogs->warnings.front().contains(Path(QStringLiteral("Config.csv"))));
        // The system's own reason has to be in the text, so the expected words come from strerror
        // and follow the locale.
        EXPECT_TRUE(dialogs->warnings.front().contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
            << dialogs->warnings.front().toStdString();
        EXPECT_EQ(Files(), QStringList{QStringLiteral("Config.h")});
        EXPECT_EQ(ReadFile(QStringLiteral("Config.h")), "old header");
        ExpectEnabled(form->imgCppGen, form->lblCppGen);
        ExpectEnabled(form->imgIniGen, form->lblIniGen);
        QFile::remove(Path(QStringLiteral("Config.h")));
        WriteFile(QStringLiteral("Config.csv"), ReadFileBytes(TestDataPath("golden/class_vcl_profile/definition.csv")));
    }
}

// One warning, and a log that ends with the header's failure, show that the command stops there
// and does not go on to the source file. The missing folder is not created either.
TEST_F(CommandTest, CppGenIntoAMissingFolderWarnsWithTheHeaderPath) {
    Load(QStringLiteral("Config.csv"));
    SaveAs(QStringLiteral("missing/Config"));
    Run(&Tfrm_Main::imgCppGenClick, form->imgCppGen);
    EXPECT_EQ(Log().back(), kGoldenStamp + U(".h 파일 열기 실패!!"));
    ASSERT_EQ(dialogs->warnings.size(), 1);
    EXPECT_TRUE(dialogs->warnings.front().contains(Path(QStringLiteral("missing/Config.h"))));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Config.csv")});
    ExpectEnabled(form->imgCppGen, form->lblCppGen);
}

const char kBadDim[] =
    "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n"
    "1,Serial,Baud,int,0,0,9600,Baud rate,\n"
    "2,Serial,Port,int,abc,0,3,Port,\n"
    "3,Serial,Mode,int,0,0,1,Mode,\n";

TEST_F(CommandTest, ConversionErrorGoesToTheErrorBoxAndTheProgramGoesOn) {
    WriteFile(QStringLiteral("Config.csv"), kBadDim);
    Load(QStringLiteral("Config.csv"));
    SaveAs(QStringLiteral("Config"));
    WatchButtons(form->imgIniGen, form->lblIniGen);
    const int before = static_cast<int>(Log().size());

    Run(&Tfrm_Main::imgIniGenClick, form->imgIniGen);

    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_EQ(dialogs->errors.front(), QStringLiteral("'abc' is not a valid integer value"));
    // The box keeps its text; the file and the line stand beneath it.
    EXPECT_EQ(dialogs->places, QStringList{Path(QStringLiteral("Config.csv")) + QStringLiteral(":3")});
    EXPECT_TRUE(dialogs->warnings.isEmpty());
    // As with the message loop's box, the command has ended (its buttons are back) when the error shows.
    EXPECT_EQ(enabledWhileShown, 1);
    ExpectEnabled(form->imgIniGen, form->lblIniGen);
    // The rows before the bad one are in the file; no result line is logged.
    const std::string ini = ReadFile(QStringLiteral("Config.ini"));
    EXPECT_NE(ini.find("Baud=9600"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("Mode="), std::string::npos) << ini;
    // The findings are kept in this comparison. With a single one the count line says "1 thing"
    // and has no "the first 5" part.
    EXPECT_EQ(LogFrom(before), StampedAt(kGoldenStamp, {" Ini 파일 작성 시작!!"}) +
                                   (QStringList{U("colvane-gen --check finds 1 thing to look at in Config.csv"),
                                                U("Config.csv:3: Dim1 \"abc\" is rejected by the INI file "
                                                  "writer, which stops here: 'abc' is not a valid integer value")}));

    // The form goes on: the definition file was closed and Cpp Gen still runs on it.
    ASSERT_TRUE(QFile::remove(Path(QStringLiteral("Config.csv"))));
    // Same path as before, so the form can use the good definition without another File Load.
    WriteFile(QStringLiteral("Config.csv"), ReadFileBytes(TestDataPath("golden/class_vcl_profile/definition.csv")));
    Run(&Tfrm_Main::imgCppGenClick, form->lblCppGen);
    EXPECT_EQ(Log().back(), kGoldenStamp + U("Config.cpp 작성 성공!!"));
    // Still the one error from Ini Gen; the later Cpp Gen added none.
    EXPECT_EQ(dialogs->errors.size(), 1);
}

// Files larger than the limit cannot be written: the write fails as on a full disk.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
    // process. When it is ignored, the write returns an error that the program can report.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Only the soft limit is lowered. The hard limit stays, so an ordinary user may raise the
        // soft one again in the destructor.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undone in reverse order: the limit goes back up first, so the default signal action is never
    // in force while the low limit still applies.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time, possibly at the wrong moment.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Both results are logged as failures, so the source file is still tried after the header has
// failed, unlike with a missing folder. Both old files must survive with their content.
TEST_F(CommandTest, WriteFailureIsReportedAsFailureAndKeepsTheOldFiles) {
    Load(QStringLiteral("Config.csv"));
    SaveAs(QStringLiteral("Config"));
    WriteFile(QStringLiteral("Config.h"), "old header");
    WriteFile(QStringLiteral("Config.cpp"), "old source");
    const int before = static_cast<int>(Log().size());
    {
        // The limit covers the whole process, worker thread included. Run returns only once the
        // command has ended, so no write escapes the limit, and the block lifts it before the
        // checks.
        FileSizeLimit limit(200);
        Run(&Tfrm_Main::imgCppGenClick, form->imgCppGen);
    }
    const QStringList lines = LogFrom(before);
    EXPECT_TRUE(lines.contains(kGoldenStamp + U(".h 파일 작성 실패!!"))) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(kGoldenStamp + U("Config.cpp 작성 실패!!"))) << lines.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(dialogs->warnings.isEmpty());
    EXPECT_TRUE(dialogs->warnings.front().startsWith(QStringLiteral("File Write Failed!!.")));
    EXPECT_TRUE(dialogs->warnings.front().contains(Path(QStringLiteral("Config.h"))));
    EXPECT_EQ(dialogs->places.front(), Path(QStringLiteral("Config.h")));
    EXPECT_EQ(ReadFile(QStringLiteral("Config.h")), "old header");
    EXPECT_EQ(ReadFile(QStringLiteral("Config.cpp")), "old source");
    // The exact list also rules out a partial or temporary file left beside the old ones.
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("Config.cpp"), QStringLiteral("Config.csv"), QStringLiteral("Config.h")}));
    ExpectEnabled(form->imgCppGen, form->lblCppGen);
}

}  // namespace
}  // namespace colvane::uitest
