#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/RuntimeFolder.h"
#include "platform/XDisplayProbe.h"
#include "ui/Application.h"

int main(int argc, char** argv) {
    // Help and the version need no display; Qt's own options are only known once Qt has taken them.
    QStringList raw;
    for (int i = 1; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
    const colvane::StartArguments early = colvane::ReadStartArguments(raw);
    if (early.help) {
        std::printf("%s\n", colvane::kColvaneHelp);
        return 0;
    }
    if (early.version) {
        std::puts("colvane " COLVANE_VERSION);
        return 0;
    }
    // Without a display, or with one that does not answer, Qt would abort with a platform-plugin
    // message; name the way out instead.
    if (const auto missing = colvane::MissingDisplay([](const char* name) { return std::getenv(name); },
                                                     colvane::XDisplayAnswers)) {
        std::fprintf(stderr, "%s\n", missing->c_str());
        return 1;
    }
    colvane::ProvideRuntimeFolder();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Colvane"));
    const colvane::StartArguments start = colvane::ReadStartArguments(QApplication::arguments().mid(1));
    if (start.usage) {
        std::fprintf(stderr, "%s\nTry 'colvane --help' for more information.\n", colvane::kColvaneUsage);
        return 2;
    }
    return colvane::RunColvane(application, start.definition);
}
