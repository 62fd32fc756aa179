// Ini Gen on the worker thread through the real form: painting, progress, dropped clicks,
// log lines as they come, and a close or Exit during the run.
#include <QApplication>
#include <QProgressBar>
#include <QRadioButton>

#include "FormFixture.h"

namespace colvane::uitest {
namespace {

// Rows of one section, K1=1 ... Kn=n, each with the same comment.
std::string Definition(int rows, const std::string& comment) {
    std::string text = "No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n";
    for (int i = 1; i <= rows; ++i) {
        const std::string n = std::to_string(i);
        text += n + ",S,K" + n + ",int,0,0," + n + "," + comment + ",\n";
    }
    return text;
}

// What a finished pass leaves after the old content: the three sections, each added once.
std::string FinishedIni(const std::string& old, int rows, const std::string& comment) {
    std::string main = "[S]\r\n", explain = "[S_EXPLAIN]\r\n", division = "[S_DIVISION]\r\n";
    for (int i = 1; i <= rows; ++i) {
        const std::string n = std::to_string(i);
        main += "K" + n + "=" + n + "\r\n";
        explain += "K" + n + "=" + comment + "\r\n";
        division += "K" + n + "=int\r\n";
    }
    return old + main + explain + division;
}

const std::string kOldIni = "[Old]\r\nKey=1\r\n";

class BackgroundRunTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->Controller().SetIniBytePause(std::chrono::milliseconds(3));
        form->show();
    }
    void Prepare(int rows, const std::string& comment) {
        WriteFile(QStringLiteral("Config.csv"), Definition(rows, comment));
        WriteFile(QStringLiteral("Config.ini"), kOldIni);
        Load(QStringLiteral("Config.csv"));
        SaveAs(QStringLiteral("Config"));
    }
    // Runs action once, on the first progress the bar shows, while the pass is under way.
    void OnFirstProgress(std::function<void()> action) {
        QObject::connect(form->prg_IniGen, &QProgressBar::valueChanged, form.get(),
                         [this, action = std::move(action), done = false](int value) mutable {
                             if (done || value <= 0 || !form->CommandRunning()) return;
                             done = true;
                             action();
                         });
    }
};

// Counts the paint events that reach the form while a command runs.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(Tfrm_Main& form) : form_(form) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget != nullptr && form_.CommandRunning() &&
            (widget == &form_ || form_.isAncestorOf(widget)))
            ++paints;
        return false;
    }

private:
    Tfrm_Main& form_;
};

// A click sent now and the same click left waiting in the queue, as a busy window got them.
void ClickNowAndQueued(QWidget* widget) {
    Click(widget);
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

TEST_F(BackgroundRunTest, IniGenKeepsTheFormPaintedAndDropsEveryClickMadeDuringIt) {
    // About a second at 3 ms a byte.
    Prepare(8, "a comment about this entry - long");
    PaintCounter counter(*form);
    std::vector<int> progress;
    QObject::connect(form->prg_IniGen, &QProgressBar::valueChanged, form.get(), [&](int value) {
        if (form->CommandRunning()) progress.push_back(value);
    });
    std::vector<std::pair<QString, bool>> arrived;  // each log line, and whether the run was still on
    QObject::connect(form->lst_Status->model(), &QAbstractItemModel::rowsInserted, form.get(),
                     [&](const QModelIndex&, int first, int) {
                         arrived.emplace_back(form->lst_Status->item(first)->text(), form->CommandRunning());
                     });
    bool disabledDuringRun = false;
    OnFirstProgress([&] {
        disabledDuringRun = !form->imgFileLoad->isEnabled() && !form->lblIniGen->isEnabled() &&
                            !form->rgbToolSelect->isEnabled() && form->prg_IniGen->isVisible();
        for (QWidget* part : std::initializer_list<QWidget*>{
                 form->imgFileLoad, form->lblFileLoad, form->imgSaveAs, form->lblSaveAs, form->imgCppGen,
                 form->lblCppGen, form->imgIniGen, form->lblIniGen, form->rgbToolSelect->item(1),
                 form->rgb_VCL->item(1), form->imgExit})
            ClickNowAndQueued(part);
    });
    const int before = static_cast<int>(Log().size());
    const int opened = dialogs->openCount;
    const auto proposed = dialogs->proposedNames.size();

    Click(form->imgIniGen);
    EXPECT_TRUE(form->CommandRunning());
    WaitForRun(*form);
    QCoreApplication::processEvents();  // anything still queued

    EXPECT_TRUE(disabledDuringRun);
    EXPECT_GT(counter.paints, 0);
    ASSERT_GE(progress.size(), 4u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 300);
    EXPECT_GE(progress.back(), 950);
    EXPECT_FALSE(form->prg_IniGen->isVisible());

    // One pass, its lines in order, each in the list as soon as the worker added it.
    EXPECT_EQ(LogFrom(before), Stamped({" Ini 파일 작성 시작!!", "Ini 파일 생성 완료", ".ini 생성 성공!!"}));
    ASSERT_EQ(arrived.size(), 3u);
    EXPECT_TRUE(arrived[1].second);
    EXPECT_TRUE(arrived[2].second);
    EXPECT_EQ(ReadFile(QStringLiteral("Config.ini")), FinishedIni(kOldIni, 8, "a comment about this entry - long"));

    // The clicks did nothing, then or afterwards; Exit asked (answered no, twice: sent and queued).
    EXPECT_EQ(dialogs->openCount, opened);
    EXPECT_EQ(dialogs->proposedNames.size(), proposed);
    EXPECT_TRUE(dialogs->warnings.isEmpty());
    EXPECT_TRUE(dialogs->errors.isEmpty());
    EXPECT_EQ(dialogs->questions.size(), 2);
    EXPECT_EQ(form->Controller().nToolSelect, 0);
    EXPECT_EQ(form->Controller().nIniFunction, 0);
    EXPECT_EQ(form->rgbToolSelect->itemIndex(), 0);
    EXPECT_EQ(form->rgb_VCL->itemIndex(), 0);
    EXPECT_FALSE(form->CommandRunning());
    EXPECT_TRUE(form->isVisible());
    for (QWidget* part : std::initializer_list<QWidget*>{form->imgFileLoad, form->lblIniGen, form->rgbToolSelect,
                                                          form->rgb_VCL, form->imgExit})
        EXPECT_TRUE(part->isEnabled()) << part->objectName().toStdString();
}

TEST_F(BackgroundRunTest, CloseOrExitDuringIniGenAsksAndLeavesTheIniFileWhole) {
    enum class Way { Close, Exit };
    const struct {
        const char* what;
        Way way;
        bool stop;
    } cases[] = {
        {"close, go on", Way::Close, false},
        {"close, stop", Way::Close, true},
        {"Exit, stop", Way::Exit, true},
    };
    const int rows = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Prepare(rows, "c");
        dialogs->askAnswers = {c.stop};
        OnFirstProgress([this, way = c.way] {
            if (way == Way::Close) form->close();
            else Click(form->lblExit);
        });
        const int before = static_cast<int>(Log().size());
        // Inside the application's loop, which Exit ends.
        QObject guard;
        QTimer::singleShot(0, &guard, [this] { Click(form->imgIniGen); });
        QObject::connect(form.get(), &Tfrm_Main::commandEnded, &guard, [way = c.way] {
            if (way == Way::Close) QCoreApplication::exit(0);
        });
        QTimer::singleShot(10000, &guard, [] { QCoreApplication::exit(99); });
        EXPECT_EQ(QCoreApplication::exec(), c.way == Way::Exit ? 1 : 0);

        EXPECT_FALSE(form->CommandRunning());
        ASSERT_EQ(dialogs->questions.size(), 1);
        EXPECT_TRUE(dialogs->questions.front().contains(QStringLiteral("leaves the INI file as it was")));
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
        if (c.stop) {
            EXPECT_EQ(ReadFile(QStringLiteral("Config.ini")), kOldIni);
            EXPECT_EQ(LogFrom(before), Stamped({" Ini 파일 작성 시작!!"}));
        } else {
            EXPECT_EQ(ReadFile(QStringLiteral("Config.ini")), FinishedIni(kOldIni, rows, "c"));
            EXPECT_EQ(LogFrom(before).value(2), kStamp + U(".ini 생성 성공!!"));
        }
        // Closing hides the window once the run has ended; going on keeps it.
        EXPECT_EQ(form->isVisible(), !(c.way == Way::Close && c.stop));
    }
}

TEST_F(FormTest, CloseDuringCppGenWaitsForItsEnd) {
    WriteFile(QStringLiteral("Config.csv"), testing::ReadFileBytes(testing::TestDataPath("golden/class_vcl_profile/definition.csv")));
    Load(QStringLiteral("Config.csv"));
    SaveAs(QStringLiteral("Config"));
    form->show();
    form->imgCppGenClick(form->imgCppGen);
    ASSERT_TRUE(form->CommandRunning());
    form->close();
    EXPECT_TRUE(form->isVisible());  // not while the two files are being written
    WaitForRun(*form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_TRUE(testing::BytesEqual(testing::ReadFileBytes(testing::TestDataPath("golden/class_vcl_profile/Config.h")),
                                    ReadFile(QStringLiteral("Config.h"))));
}

}  // namespace
}  // namespace colvane::uitest
