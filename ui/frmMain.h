#pragma once
// The main form (placeholder until the window is built).
#include <QWidget>

#include "state/WorkingState.h"

namespace colvane {

class Tfrm_Main : public QWidget, public WorkingState {
    Q_OBJECT
public:
    explicit Tfrm_Main(QWidget* owner = nullptr);
};

}  // namespace colvane
