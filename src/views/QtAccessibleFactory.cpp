#include "QtAccessibleFactory.h"

#include "GraphView.h"
#include "QtGraphAccessible.h"
#include "QtLogTextAccessible.h"
#include "QtLogTextView.h"

#include <QAccessible>

namespace voltaro {

namespace {

// Called for every class an object is made of, most derived first; answers for our two views
// only, so that anything derived from them would get an interface of its own kind.
QAccessibleInterface* createAccessibleInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(QtLogTextView::staticMetaObject.className())) {
        if (auto* view = qobject_cast<QtLogTextView*>(object))
            return new QtLogTextAccessible(view);
    }
    if (className == QLatin1String(GraphView::staticMetaObject.className())) {
        if (auto* view = qobject_cast<GraphView*>(object))
            return new QtGraphAccessible(view);
    }
    return nullptr;
}

} // namespace

void installAccessibleFactory() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(createAccessibleInterface);
}

} // namespace voltaro
