#pragma once

namespace voltaro {

// `voltaro status [options]`: prints the readings of the running instance, or of the kernel
// without one, once or (--follow) at every change. Needs no display. `argv[1]` is "status".
// The exit status: 0, 1 when there is nothing to follow (no session bus, or it ended), 2 for a
// wrong argument.
int runStatusCommand(int argc, char* argv[]);

} // namespace voltaro
