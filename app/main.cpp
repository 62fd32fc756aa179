#include <QApplication>
#include <QSettings>
#include <cstdio>
#include <cstdlib>

#include "platform/RuntimeFolder.h"
#include "platform/XDisplayProbe.h"
#include "ui/Application.h"

int main(int argc, char** argv) {
    // Every argument is read before anything needs a display, Qt's own options too, so that
    // help, the version and a wrong argument answer the same with a display or without.
    QStringList raw;
    for (int i = 1; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
    const colvane::StartArguments start = colvane::ReadStartArguments(raw);
    if (start.help) {
        std::printf("%s\n", colvane::kColvaneHelp);
        return 0;
    }
    if (start.version) {
        std::puts("colvane " COLVANE_VERSION);
        return 0;
    }
    if (start.usage) {
        std::fprintf(stderr, "colvane: %s\n%s\nTry 'colvane --help' for more information.\n", start.problem.c_str(),
                     colvane::kColvaneUsage);
        return 2;
    }
    // Without a display, or with one that does not answer, Qt would abort with a platform-plugin
    // message; name the way out instead.
    if (const auto missing = colvane::MissingDisplay([](const char* name) { return std::getenv(name); },
                                                     colvane::XDisplayAnswers, start.platform)) {
        std::fprintf(stderr, "%s\n", missing->c_str());
        return 1;
    }
    const colvane::ProvidedRuntimeFolder runtime = colvane::ProvideRuntimeFolder();
    // Qt's file dialogs keep their history in QtProject.conf; the window writes only its own
    // settings (a file it names), so the native format's user folder is none that can be made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Colvane"));
    return colvane::RunColvane(application, start.definition);
}
