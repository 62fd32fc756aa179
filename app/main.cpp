#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "ui/Application.h"

int main(int argc, char** argv) {
    // Without a display Qt would abort with a platform-plugin message; name the way out instead.
    if (const auto missing = colvane::MissingDisplay([](const char* name) { return std::getenv(name); })) {
        std::fprintf(stderr, "%s\n", missing->c_str());
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Colvane"));
    return colvane::RunColvane(application);
}
