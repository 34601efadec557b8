#pragma once

#include <string>

namespace voltaro {

// `value` with `decimals` digits after a full stop, whatever the process's locale: what
// printf's "%.<decimals>f" writes in the C locale, the exact binary value correctly rounded.
// Made with the C library's printf rather than std::to_chars: formatting to a precision pulls
// in std::to_chars's tables of powers of ten, about 200 KB of library pages that a program
// formatting a voltage every poll would otherwise keep in memory for nothing else.
std::string fixedDecimal(double value, int decimals);

} // namespace voltaro
