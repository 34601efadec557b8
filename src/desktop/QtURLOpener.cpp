/*
 * Hands a parsed URL's encoded text, decoded strictly, to the desktop's handler for its scheme.
 */
#include "QtURLOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace voltaro {

void QtURLOpener::openURL(const ParsedURL& url) {
    QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url.text()), QUrl::StrictMode));
}

} // namespace voltaro
