#include "UpdateCheckParts.h"

namespace voltaro {

UpdateCheckParts::UpdateCheckParts(const ProgramInformation& program, std::vector<std::string> modulePaths)
    : m_loader(m_console, HttpLimits{}, std::move(modulePaths)),
      m_update({m_console, m_loader, m_alerts, m_opener}, program) {}

} // namespace voltaro
