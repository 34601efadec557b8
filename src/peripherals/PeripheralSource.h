#pragma once

#include "PeripheralBattery.h"

namespace voltaro {

// Where the kernel's peripheral batteries are read: at the reading the controller has just
// made, from the supplies that reading found.
class PeripheralSource {
public:
    virtual ~PeripheralSource() = default;
    // Replaces `into` with the peripherals present now (at most kMostPeripherals); one that
    // cannot be read, or vanished, is left out.
    virtual void readPeripherals(PeripheralList& into) = 0;
};

} // namespace voltaro
