#include "FixedDecimal.h"

#include <cstdio>

#include <locale.h>

namespace voltaro {

std::string fixedDecimal(double value, int decimals) {
    // A C locale of our own for this thread's printf only: the process's locale (which Qt sets
    // from the environment, a decimal comma under de_DE) stays as it is for everybody else.
    static const locale_t cLocale = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = cLocale != static_cast<locale_t>(nullptr) ? ::uselocale(cLocale) : nullptr;
    char text[400]; // room for the largest doubles written out in full
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (previous != static_cast<locale_t>(nullptr))
        ::uselocale(previous);
    if (length < 0)
        return std::string();
    return std::string(text, static_cast<std::size_t>(length) < sizeof text ? std::size_t(length) : sizeof text - 1);
}

} // namespace voltaro
