#pragma once

#include "peripherals/PeripheralListener.h"
#include "peripherals/PeripheralSource.h"

#include <vector>

namespace voltaro {

// Answers every read with the list set last, and counts the reads.
class ScriptedPeripheralSource final : public PeripheralSource {
public:
    void readPeripherals(PeripheralList& into) override {
        ++reads;
        into = answer;
    }

    PeripheralList answer;
    int reads = 0;
};

// Keeps every list it was told of.
class RecordingPeripheralListener final : public PeripheralListener {
public:
    void peripheralsChanged(const PeripheralList& peripherals) override { lists.push_back(peripherals); }

    std::vector<PeripheralList> lists;
};

} // namespace voltaro
