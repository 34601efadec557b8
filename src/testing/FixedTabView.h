#pragma once

#include "app/TabView.h"

#include <string>

namespace voltaro {

// A tab view whose selected tab is whatever `selected` says.
class FixedTabView final : public TabView {
public:
    std::string selectedTabIdentifier() const override { return selected; }
    std::string selected = "log";
};

} // namespace voltaro
