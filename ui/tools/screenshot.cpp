// Renders the real form offscreen after a File Load, a Save As and a Cpp Gen of the worked
// example and, when a second definition and picture are named, again after loading that one,
// halfway through an Ini Gen with its progress showing (run by cmake/screenshot.sh).
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "ui/frmMain.h"

namespace {

class Answers : public colvane::FormDialogs {
public:
    explicit Answers(QString folder) : folder_(std::move(folder)) {}
    QString name = QStringLiteral("Config.csv");
    std::optional<QString> OpenFile(QFileDialog&) override { return folder_ + QLatin1Char('/') + name; }
    std::optional<QString> SaveFile(QFileDialog&, const QString& name) override { return folder_ + QLatin1Char('/') + name; }
    void Warning(QWidget*, const QString& text) override { std::fprintf(stderr, "warning: %s\n", qPrintable(text)); }
    void Error(QWidget*, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    bool Ask(QWidget*, const QString&) override { return false; }

private:
    QString folder_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screenshot <definition.csv> <picture.png> [<definition.csv> <picture.png>]\n");
        return 2;
    }
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QFile::copy(QString::fromLocal8Bit(argv[1]), folder.filePath(QStringLiteral("Config.csv"))) ||
        (argc > 4 && !QFile::copy(QString::fromLocal8Bit(argv[3]), folder.filePath(QStringLiteral("Settings.csv"))))) {
        std::fprintf(stderr, "screenshot: cannot prepare the example\n");
        return 1;
    }
    colvane::Tfrm_Main form;
    auto owned = std::make_unique<Answers>(folder.path());
    Answers& answers = *owned;
    form.SetDialogs(std::move(owned));
    form.show();
    form.imgFileLoadClick(form.imgFileLoad);
    form.imgSaveAsClick(form.imgSaveAs);
    // Runs the event loop until done() holds, or for ten seconds at most.
    const auto waitFor = [](const std::function<bool()>& done) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done()) loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    };
    const auto save = [&form](const char* picture) {
        if (form.grab().save(QString::fromLocal8Bit(picture), "PNG", 0)) return true;  // smallest file
        std::fprintf(stderr, "screenshot: cannot write %s\n", picture);
        return false;
    };
    form.imgCppGenClick(form.imgCppGen);
    waitFor([&] { return !form.CommandRunning(); });
    QApplication::processEvents();
    if (!save(argv[2])) return 1;
    if (argc > 4) {
        answers.name = QStringLiteral("Settings.csv");
        form.imgFileLoadClick(form.imgFileLoad);
        form.imgIniGenClick(form.imgIniGen);
        waitFor([&] { return form.prg_IniGen->value() >= 450 || !form.CommandRunning(); });
        QApplication::processEvents();
        if (!save(argv[4])) return 1;
    }
    return 0;
}
