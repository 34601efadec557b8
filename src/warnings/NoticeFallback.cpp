/*
 * Shows a notice as a balloon first, and only when no balloon is set or it answers false, passes
 * it to the console as one line.
 */
#include "NoticeFallback.h"

#include <algorithm>

namespace voltaro {

NoticeFallback::NoticeFallback(Balloon balloon, ConsoleLine console)
    : m_balloon(std::move(balloon)), m_console(std::move(console)) {}

void NoticeFallback::show(const Notice& notice) const {
    if (m_balloon && m_balloon(notice))
        return;
    if (m_console)
        m_console(lineOf(notice));
}

std::string NoticeFallback::lineOf(const Notice& notice) {
    std::string line = notice.title + ": " + notice.body;
    // Only '\n' becomes a space: title "A" with body "x\ny" gives "A: x y".
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

} // namespace voltaro
