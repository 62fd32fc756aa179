// The window tests run the real form on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <cstdlib>

#include "platform/RuntimeFolder.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const colvane::ProvidedRuntimeFolder runtime = colvane::ProvideRuntimeFolder();
    // What the window and Qt keep for a user (the template choice, the file dialogs' history)
    // goes under the build tree, never into the home folder of whoever runs the tests.
    for (const char* kind : {"CONFIG", "CACHE", "DATA"}) {
        const QString folder = QStringLiteral(COLVANE_TEST_HOME "/") + QString::fromLatin1(kind).toLower();
        QDir().mkpath(folder);
        setenv((std::string("XDG_") + kind + "_HOME").c_str(), folder.toLocal8Bit().constData(), 1);
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
