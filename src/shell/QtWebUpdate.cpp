/*
 * Builds the HTTP loader with default limits, then the update check that uses it.
 */
#include "QtWebUpdate.h"

#include "UpdateServer.h"

namespace voltaro {

QtWebUpdate::QtWebUpdate(std::vector<std::string> modulePaths)
    : m_loader(m_console, HttpLimits{}, std::move(modulePaths)),
      m_update({m_console, m_loader, m_alerts, m_opener}, updateBaseAddress()) {}

} // namespace voltaro
