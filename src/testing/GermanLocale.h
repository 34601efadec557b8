#pragma once

#include <clocale>
#include <string>

namespace voltaro {

// Switches the C library's locale to German, whose numbers have a decimal comma, and back when
// it goes, for tests of code that must not write or read numbers by the locale. `name()` is
// null where the machine has no German locale (scripts/setup-debian test makes one).
class GermanLocale {
public:
    GermanLocale() : m_previous(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name)) {
                m_name = name;
                return;
            }
        }
    }
    ~GermanLocale() { restore(); }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

    const char* name() const { return m_name; }
    // Back to the locale before, before the object goes.
    void restore() { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
    std::string m_previous;
    const char* m_name = nullptr;
};

} // namespace voltaro
