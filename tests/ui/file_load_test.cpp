// File Load, Save As and the tool switches through the real form.
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "FormFixture.h"

namespace colvane::uitest {
namespace {

// Config.csv is not written first, so this covers a load whose path is accepted and whose read
// then fails: labels, names and tool groups are still filled in.
TEST_F(FormTest, FileLoadOfTheWorkedExampleFillsLabelsStateAndLog) {
    Load(QStringLiteral("work/Config.csv"));
    // The folder label ends with a slash, which Path() does not supply.
    EXPECT_EQ(form->lbl_LoadDir->text(), Path(QStringLiteral("work")) + QLatin1Char('/'));
    EXPECT_EQ(form->lbl_LoadFileName->text(), QStringLiteral("Config.csv"));
    EXPECT_EQ(form->Controller().sFileTitle, "Config");
    EXPECT_EQ(form->Controller().sClassName, "Config");
    EXPECT_EQ(form->Controller().sCsvFileName, OsPath(QStringLiteral("work/Config.csv")));
    // The box shows the class name behind the tool's prefix, T here, while sClassName above holds
    // the bare name.
    EXPECT_EQ(form->edt_SaveFile->text(), QStringLiteral("TConfig"));
    EXPECT_TRUE(form->rgbToolSelect->isEnabled());
    EXPECT_TRUE(form->rgb_VCL->isEnabled());
    // The file need not exist: the load stands, logged as ever, and the read's failure follows it.
    ASSERT_EQ(Log().size(), 2);
    EXPECT_EQ(Log()[0], kStamp + U("Config.csv 파일을 불러오기 성공!!."));
    EXPECT_TRUE(Log()[1].startsWith(QStringLiteral("Config.csv: error: "))) << Log()[1].toStdString();
    // The controller keeps its message as CP949 bytes, while the log widget gives Unicode text. It
    // still holds the load line here, although the read's error was logged after it.
    EXPECT_EQ(form->Controller().sLogMessage, "[09:05:07.042] Config.csv \xC6\xC4\xC0\xCF\xC0\xBB \xBA\xD2\xB7\xAF\xBF\xC0\xB1\xE2 \xBC\xBA\xB0\xF8!!.");
    EXPECT_TRUE(dialogs->warnings.isEmpty());
}

// One file name and what the form makes of it. vclBox and logLine are UTF-8 like fileName and go
// through U() before comparing; logLine leaves out the time stamp.
struct TitleCase {
    const char* fileName;  // UTF-8, as the dialog returns it
    std::string title;     // CP949 bytes
    const char* vclBox;
    const char* logLine;
    bool warned = false;  // the title names no class: loaded, with a warning
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in TitleCase's namespace.
// Without it a failing case would be printed as a dump of raw bytes.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.fileName; }

class FileTitles : public FormTest, public ::testing::WithParamInterface<TitleCase> {};

// The cut is by length and does not look for a dot: notes.txt has 9 bytes and leaves the 5 of
// "notes", and abcde leaves "a". A name of four bytes or fewer leaves an empty title.
TEST_P(FileTitles, TitleIsTheNameLessItsLastFourBytes) {
    const TitleCase& c = GetParam();
    // The content is plain ASCII, so the warning about UTF-8 definitions cannot add to the count
    // checked below.
    WriteFile(U(c.fileName), "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n");
    Load(U(c.fileName));
    EXPECT_EQ(form->Controller().sFileTitle, c.title);
    // The title becomes the class name even in the cases that warn: "my conf" is stored with its
    // space.
    EXPECT_EQ(form->Controller().sClassName, c.title);
    EXPECT_EQ(form->edt_SaveFile->text(), U(c.vclBox));
    // value(0) gives an empty string when nothing was logged, so the comparison fails instead of
    // reading past the end of the list.
    EXPECT_EQ(Log().value(0), kStamp + U(c.logLine));
    // This has to be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(dialogs->warnings.size(), c.warned ? 1 : 0);
    if (c.warned) {
        EXPECT_TRUE(dialogs->warnings.front().startsWith(QStringLiteral("No Class Name!!.\n") + U(c.fileName)))
            << dialogs->warnings.front().toStdString();
    }
}

// The warned cases have a title with a dot or a space in it, or an empty one. 설정값 shows why the
// encoding matters: it is 6 bytes in CP949, so 2 remain and give 설, whereas its 9 bytes in UTF-8
// would leave 5 and split a syllable.
INSTANTIATE_TEST_SUITE_P(Names, FileTitles,
                         ::testing::Values(TitleCase{"CONFIG.CSV", "CONFIG", "TCONFIG", "CONFIG.CSV 파일을 불러오기 성공!!."},
                                           TitleCase{"data.ini.csv", "data.ini", "Tdata.ini", "data.ini.csv 파일을 불러오기 성공!!.", true},
                                           TitleCase{"notes.txt", "notes", "Tnotes", "notes.txt 파일을 불러오기 성공!!."},
                                           TitleCase{"abc", "", "T", "abc 파일을 불러오기 성공!!.", true},
                                           TitleCase{"abcd", "", "T", "abcd 파일을 불러오기 성공!!.", true},
                                           TitleCase{"my conf.csv", "my conf", "Tmy conf", "my conf.csv 파일을 불러오기 성공!!.", true},
                                           TitleCase{"abcde", "a", "Ta", "abcde 파일을 불러오기 성공!!."},
                                           // Two bytes a syllable in CP949: the title is counted in those bytes.
                                           TitleCase{"설정.csv", "\xBC\xB3\xC1\xA4", "T설정", "설정.csv 파일을 불러오기 성공!!."},
                                           TitleCase{"설정값", "\xBC\xB3", "T설", "설정값 파일을 불러오기 성공!!."}));

TEST_F(FormTest, CancelledFileLoadChangesNothing) {
    // No value stands for a cancelled dialog; an accepted but empty name would be an empty
    // QString.
    dialogs->openAnswers.push_back(std::nullopt);
    form->imgFileLoadClick(form->imgFileLoad);
    // Shows that the click did reach the dialog, so the unchanged state below comes from the
    // cancel.
    EXPECT_EQ(dialogs->openCount, 1);
    EXPECT_TRUE(form->lbl_LoadFileName->text().isEmpty());
    EXPECT_TRUE(form->Controller().sCsvFileName.empty());
    EXPECT_FALSE(form->rgbToolSelect->isEnabled());
    EXPECT_TRUE(Log().isEmpty());
}

// The first load gives the refused one something to overwrite; without it the checks at the end
// could not tell kept state from state that was never set.
TEST_F(FormTest, NameThatCp949CannotHoldIsRefusedWithAWarning) {
    Load(QStringLiteral("work/Config.csv"));
    Load(U("work/Cfg\xF0\x9F\x98\x80.csv"));  // an emoji
    ASSERT_EQ(dialogs->warnings.size(), 1);
    EXPECT_TRUE(dialogs->warnings.front().contains(U("Cfg\xF0\x9F\x98\x80.csv"))) << dialogs->warnings.front().toStdString();
    // The earlier load stands.
    EXPECT_EQ(form->lbl_LoadFileName->text(), QStringLiteral("Config.csv"));
    EXPECT_EQ(form->Controller().sClassName, "Config");
    EXPECT_EQ(form->Controller().sCsvFileName, OsPath(QStringLiteral("work/Config.csv")));
    EXPECT_EQ(Log().size(), 2);  // the first load and its read's failure: no such file
}

TEST_F(FormTest, ToolSwitchHidesTheIniGroupKeepsItsChoiceAndChangesThePrefix) {
    Load(QStringLiteral("Config.csv"));
    // Counted before the first click, so the last check does not depend on how many lines the load
    // itself logs.
    const int lines = static_cast<int>(Log().size());
    form->rgb_VCL->item(1)->click();
    EXPECT_EQ(form->Controller().nIniFunction, 1);

    form->rgbToolSelect->item(1)->click();
    EXPECT_EQ(form->Controller().nToolSelect, 1);
    // isHidden() tells whether the group itself was hidden. isVisible() would also be false when
    // just its window is not shown, so it would prove less.
    EXPECT_TRUE(form->rgb_VCL->isHidden());
    EXPECT_EQ(form->edt_SaveFile->text(), QStringLiteral("CConfig"));
    // Hiding the group must not reset the choice: the 1 set before the switch is still there now
    // and again when the group comes back.
    EXPECT_EQ(form->Controller().nIniFunction, 1);
    EXPECT_EQ(form->Controller().sClassName, "Config");

    form->rgbToolSelect->item(0)->click();
    EXPECT_EQ(form->Controller().nToolSelect, 0);
    EXPECT_FALSE(form->rgb_VCL->isHidden());
    EXPECT_EQ(form->rgb_VCL->itemIndex(), 1);
    EXPECT_EQ(form->edt_SaveFile->text(), QStringLiteral("TConfig"));

    form->rgb_VCL->item(0)->click();
    EXPECT_EQ(form->Controller().nIniFunction, 0);
    EXPECT_EQ(Log().size(), lines);  // choices log nothing
}

// The tool choice outlasts a load, and the new name takes the prefix of the tool in force, C here,
// not the T of the first tool.
TEST_F(FormTest, ReloadUnderMfcShowsTheNewNameWithItsPrefix) {
    Load(QStringLiteral("Config.csv"));
    form->rgbToolSelect->item(1)->click();
    Load(QStringLiteral("Other.csv"));
    EXPECT_EQ(form->edt_SaveFile->text(), QStringLiteral("COther"));
    EXPECT_EQ(form->Controller().sClassName, "Other");
}

TEST_F(FormTest, SaveAsOfTheWorkedExampleDerivesTheThreeOutputs) {
    Load(QStringLiteral("work/Config.csv"));
    SaveAs(QStringLiteral("out/Config"));
    // The name proposed to the dialog is the loaded file's title, without its extension.
    EXPECT_EQ(dialogs->proposedNames, QStringList{QStringLiteral("Config")});
    EXPECT_EQ(form->lbl_SaveDir->text(), Path(QStringLiteral("out")) + QLatin1Char('/'));
    EXPECT_EQ(form->lbl_SaveFileName->text(), QStringLiteral("Config.cpp / Config.h"));
    EXPECT_EQ(form->Controller().sHeaderFileName, OsPath(QStringLiteral("out/Config.h")));
    EXPECT_EQ(form->Controller().sSourceFileName, OsPath(QStringLiteral("out/Config.cpp")));
    EXPECT_EQ(form->Controller().sIniFileName, OsPath(QStringLiteral("out/Config.ini")));
    EXPECT_EQ(form->Controller().sClassName, "Config");
    EXPECT_EQ(form->edt_SaveFile->text(), QStringLiteral("TConfig"));
    EXPECT_EQ(Log().size(), 2);  // File Load's line and its read's failure; Save As logs nothing
}

// The chosen name is used whole as the stem, so Config.h gives Config.h.h, Config.h.cpp and
// Config.h.ini. The class name still comes from the loaded file, not from the name typed here.
TEST_F(FormTest, SaveAsKeepsATypedExtensionAndAddsItsOwn) {
    Load(QStringLiteral("Config.csv"));
    SaveAs(QStringLiteral("Config.h"));
    EXPECT_EQ(form->lbl_SaveFileName->text(), QStringLiteral("Config.h.cpp / Config.h.h"));
    EXPECT_EQ(form->Controller().sHeaderFileName, OsPath(QStringLiteral("Config.h.h")));
    EXPECT_EQ(form->Controller().sSourceFileName, OsPath(QStringLiteral("Config.h.cpp")));
    EXPECT_EQ(form->Controller().sIniFileName, OsPath(QStringLiteral("Config.h.ini")));
    EXPECT_EQ(form->Controller().sClassName, "Config");
}

// Both ways of giving no name must leave the earlier save location alone; they differ in that an
// empty name warns and a cancel is silent.
TEST_F(FormTest, SaveAsRefusalsChangeNothing) {
    struct Case {
        const char* what;
        std::optional<QString> answer;
        QStringList warnings;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, {}},
        {"empty name", QString(), {QStringLiteral("File Name Not!!.\n Extension Name is Auto Generation.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest has already run SetUp once for this test. Calling it again gives the case a
        // fresh form and fresh dialog records, which the exact counts below rely on.
        SetUp();
        // An accepted Save As comes first, so that the refused one has a location to leave
        // unchanged.
        SaveAs(QStringLiteral("first/Keep"));
        dialogs->saveAnswers.push_back(c.answer);
        form->imgSaveAsClick(form->lblSaveAs);
        // Two entries, one for the accepted Save As and one for the refused one: the dialog was
        // opened both times.
        EXPECT_EQ(dialogs->proposedNames, (QStringList{QString(), QString()}));  // before any File Load
        EXPECT_EQ(dialogs->warnings, c.warnings);
        EXPECT_EQ(form->lbl_SaveDir->text(), Path(QStringLiteral("first")) + QLatin1Char('/'));
        EXPECT_EQ(form->lbl_SaveFileName->text(), QStringLiteral("Keep.cpp / Keep.h"));
        EXPECT_EQ(form->Controller().sHeaderFileName, OsPath(QStringLiteral("first/Keep.h")));
        EXPECT_EQ(form->Controller().sIniFileName, OsPath(QStringLiteral("first/Keep.ini")));
        EXPECT_TRUE(Log().isEmpty());
    }
}

// Class name and output names part here: after the second load the class is Other, but the outputs
// are still named after Config.
TEST_F(FormTest, LoadingAnotherFileKeepsTheSaveLocation) {
    Load(QStringLiteral("Config.csv"));
    SaveAs(QStringLiteral("out/Config"));
    Load(QStringLiteral("Other.csv"));
    EXPECT_EQ(form->Controller().sHeaderFileName, OsPath(QStringLiteral("out/Config.h")));
    EXPECT_EQ(form->lbl_SaveFileName->text(), QStringLiteral("Config.cpp / Config.h"));
    EXPECT_EQ(form->Controller().sClassName, "Other");
}

// The warning depends on the bytes, not just on a byte-order mark. The CP949 row starts its Korean
// with BC, which cannot begin a UTF-8 character, and plain ASCII reads the same in both encodings,
// so neither warns.
TEST_F(FormTest, AUtf8DefinitionIsLoadedWithAWarning) {
    const std::string title = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n";
    const struct {
        const char* what;
        std::optional<std::string> bytes;  // nothing: no such file
        bool warned;
    } cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + title, true},
        {"UTF-8 Korean", title + "1,S,K,int,0,0,1,\xEC\x84\xA4\xEC\xA0\x95,\n", true},  // 설정
        {"CP949 Korean", title + "1,S,K,int,0,0,1,\xBC\xB3\xC1\xA4,\n", false},
        {"plain ASCII", title + "1,S,K,int,0,0,1,c,\n", false},
        {"missing", std::nullopt, false},  // the read's failure follows, no finding
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The "missing" case has no bytes, so no file is written for it and the load meets a path
        // that does not exist.
        if (c.bytes) WriteFile(QStringLiteral("Config.csv"), *c.bytes);
        Load(QStringLiteral("Config.csv"));
        ASSERT_EQ(dialogs->warnings.size(), c.warned ? 1 : 0);
        if (c.warned) {
            EXPECT_TRUE(dialogs->warnings.front().startsWith(QStringLiteral("UTF-8 Definition File!!.\n") +
                                                             Path(QStringLiteral("Config.csv"))));
            EXPECT_TRUE(dialogs->warnings.front().contains(QStringLiteral("--input-encoding utf-8")));
        }
        // The load goes on as ever.
        EXPECT_EQ(form->Controller().sCsvFileName, OsPath(QStringLiteral("Config.csv")));
        EXPECT_EQ(Log().value(0), kStamp + U("Config.csv 파일을 불러오기 성공!!."));
        // The check's findings follow for a UTF-8 file, which it reports; none for the others.
        EXPECT_EQ(Log().size() > 1, c.warned || !c.bytes) << Log().join(QLatin1Char('|')).toStdString();
        // Without this the "missing" case would find the file of the case before it, unless SetUp
        // gave it a new folder.
        QFile::remove(Path(QStringLiteral("Config.csv")));
    }
}

// After the load line, the log says how many findings the check has and shows the first few.
TEST_F(FormTest, FileLoadLogsWhatTheCheckFinds) {
    std::string definition = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n";
    for (int i = 0; i < 7; ++i) definition += "1,S,K" + std::to_string(i) + ",CString,1,0,1,c,\n";
    // This row lacks the closing comma of the others. With the seven CString rows it brings the
    // count to 8, and as it stands last its finding is counted but not shown.
    definition += "1,S,Short,int,1,0,1,c\n";
    WriteFile(QStringLiteral("Config.csv"), definition);
    Load(QStringLiteral("Config.csv"));
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 7) << log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(log.at(0), kStamp + U("Config.csv 파일을 불러오기 성공!!."));
    EXPECT_EQ(log.at(1), U("colvane-gen --check finds 8 things to look at in Config.csv; the first 5:"));
    EXPECT_EQ(log.at(2), U("Config.csv:2: Type \"CString\" is known to the header only: ReadIni and SaveIni treat the entry as of no type"));
    EXPECT_EQ(log.at(6), U("Config.csv:6: Type \"CString\" is known to the header only: ReadIni and SaveIni treat the entry as of no type"));
}

// Read-only is checked twice, as a property and by its effect, since a key press must leave the
// text as the load set it.
TEST_F(FormTest, ClassNameBoxShowsTheNameAndTakesNoTyping) {
    Load(QStringLiteral("Config.csv"));
    EXPECT_TRUE(form->edt_SaveFile->isReadOnly());
    form->edt_SaveFile->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // sendEvent delivers straight to the box and returns once it is handled, so the text can be
    // checked at once. It does not take ownership, which is why the event may live on the stack.
    QCoreApplication::sendEvent(form->edt_SaveFile, &key);
    EXPECT_EQ(form->edt_SaveFile->text(), QStringLiteral("TConfig"));
}

}  // namespace
}  // namespace colvane::uitest
