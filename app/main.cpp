#include <QApplication>

#include "ui/frmMain.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    colvane::Tfrm_Main form;
    form.show();
    application.exec();
    return 0;
}
