/*
 * Builds the About window's parts in their declared order, so each one exists before a later one
 * is given a reference to it.
 */
#include "AboutWindowParts.h"

namespace voltaro {

// The update check reads the program information made first; the panel comes last, after every
// part it refers to.
AboutWindowParts::AboutWindowParts(const QtBundle& bundle, MakerContact contact,
                                   std::function<QIcon()> applicationIcon,
                                   std::vector<std::string> httpModulePaths)
    : m_program(bundle, std::move(contact)), m_loader(bundle, std::move(applicationIcon)),
      m_updateCheck(m_program, std::move(httpModulePaths)), m_panel({.loader = m_loader,
                                                                     .console = m_console,
                                                                     .beep = m_beep,
                                                                     .opener = m_opener,
                                                                     .webUpdate = m_updateCheck.webUpdate()},
                                                                    m_program) {}

} // namespace voltaro
