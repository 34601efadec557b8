#pragma once

#include "app/Printing.h"

#include <vector>

namespace voltaro {

// Printing that notes which views it was asked to print.
class RecordingPrinting final : public Printing {
public:
    void printView(PrintView view) override { printed.push_back(view); }
    std::vector<PrintView> printed;
};

} // namespace voltaro
