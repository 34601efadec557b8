#pragma once

namespace voltaro {

// The menu commands whose enabling the controller decides.
enum class MenuAction {
    Print,
    ClearLog,
    ClearGraph,
    Other, // any other item the controller is asked about
};

} // namespace voltaro
