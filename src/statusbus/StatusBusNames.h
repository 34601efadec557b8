#pragma once

#include <string_view>

namespace voltaro {

// Where the readings are on the session bus: the application id's name, its object and our
// interface (versioned: a change that breaks readers gets a new number).
inline constexpr char kStatusBusService[] = VOLTARO_APP_ID;
inline constexpr char kStatusBusPath[] = "/org/example/vesk/Voltaro";
inline constexpr char kStatusBusInterface[] = "org.example.vesk.Voltaro.Battery1";

static_assert(std::string_view(kStatusBusInterface) == std::string_view(VOLTARO_APP_ID ".Battery1"),
              "the interface is named after the application id");

} // namespace voltaro
