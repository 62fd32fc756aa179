// Renders the real form offscreen after a File Load, a Save As and a Cpp Gen of the worked
// example, and saves the picture (run by cmake/screenshot.sh).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

#include "ui/frmMain.h"

namespace {

class Answers : public colvane::FormDialogs {
public:
    explicit Answers(QString folder) : folder_(std::move(folder)) {}
    std::optional<QString> OpenFile(QFileDialog&) override { return folder_ + QStringLiteral("/Config.csv"); }
    std::optional<QString> SaveFile(QFileDialog&, const QString& name) override { return folder_ + QLatin1Char('/') + name; }
    void Warning(QWidget*, const QString& text) override { std::fprintf(stderr, "warning: %s\n", qPrintable(text)); }
    void Error(QWidget*, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }

private:
    QString folder_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screenshot <definition.csv> <picture.png>\n");
        return 2;
    }
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QFile::copy(QString::fromLocal8Bit(argv[1]), folder.filePath(QStringLiteral("Config.csv")))) {
        std::fprintf(stderr, "screenshot: cannot prepare the example\n");
        return 1;
    }
    colvane::Tfrm_Main form;
    form.SetDialogs(std::make_unique<Answers>(folder.path()));
    form.show();
    form.imgFileLoadClick(form.imgFileLoad);
    form.imgSaveAsClick(form.imgSaveAs);
    form.imgCppGenClick(form.imgCppGen);
    QApplication::processEvents();
    if (!form.grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
