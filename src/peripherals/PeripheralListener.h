#pragma once

#include "PeripheralBattery.h"

namespace voltaro {

// Told whenever the list of peripheral batteries, or anything one of them shows, changed.
class PeripheralListener {
public:
    virtual ~PeripheralListener() = default;
    virtual void peripheralsChanged(const PeripheralList& peripherals) = 0;
};

} // namespace voltaro
