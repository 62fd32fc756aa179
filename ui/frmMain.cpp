#include "ui/frmMain.h"

namespace colvane {
Tfrm_Main::Tfrm_Main(QWidget* owner) : QWidget(owner) {}
}  // namespace colvane
