#pragma once

#include "about/AboutPanelOutlets.h"

namespace voltaro {

// The system's alert sound (QApplication::beep).
class QtSystemBeep final : public SystemBeep {
public:
    void beep() override;
};

} // namespace voltaro
