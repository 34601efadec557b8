/*
 * Builds the parts in declaration order, so the console, loader, alerts and opener exist before
 * WebUpdate takes references to them.
 */
#include "UpdateCheckParts.h"

namespace voltaro {

UpdateCheckParts::UpdateCheckParts(const ProgramInformation& program, std::vector<std::string> modulePaths)
    : m_loader(m_console, HttpLimits{}, std::move(modulePaths)),
      m_update({.console = m_console, .loader = m_loader, .alerts = m_alerts, .opener = m_opener}, program) {}

} // namespace voltaro
