#pragma once

namespace voltaro {

// Lets Qt's accessibility make the interfaces of the log view (QtLogTextAccessible) and the
// graph (QtGraphAccessible) when a client first asks for one of them. Installing is one entry
// in Qt's list of factories, done again by every view at no cost; without an accessibility
// client nothing is ever asked, made or counted.
void installAccessibleFactory();

} // namespace voltaro
