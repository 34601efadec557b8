/*
 * Builds the main window lazily around two views that exist from construction. The .ui description
 * is read once and kept; load() builds widgets from it, hands the existing views to the form so it
 * places them, checks the result, and only then passes ownership of the window and the views to
 * the window. After a load the event filter forwards activation and close events to the delegate
 * callbacks.
 */
#include "QtMainWindow.h"

#include "system/Console.h"
#include "views/GraphView.h"
#include "views/QtLogTextView.h"
#include "QtHistoryControls.h"
#include "QtUiFile.h"

#include <QAction>
#include <QCloseEvent>

namespace voltaro {

// The raw view pointers are set from the owning pointers, which works because those members are
// declared first.
QtMainWindow::QtMainWindow(QtBundle bundle)
    : m_bundle(std::move(bundle)), m_ownedLogView(std::make_unique<QtLogTextView>()),
      m_ownedGraphView(std::make_unique<GraphView>()), m_logView(m_ownedLogView.get()),
      m_graphView(m_ownedGraphView.get()) {}

QtMainWindow::~QtMainWindow() {
    if (m_window)
        m_window->removeEventFilter(this);
}

bool QtMainWindow::readInterface(QString* error) {
    // An empty description means not yet read or a failed read, so a failed read is tried again on
    // the next call.
    if (m_description.isEmpty())
        m_description = readUiFile(m_bundle.pathForResource(QStringLiteral("MainWindow.ui")), error);
    return !m_description.isEmpty();
}

bool QtMainWindow::load(QString* error) {
    // Once built, later calls return at once, and the loaded action is not run again.
    if (m_window)
        return true;
    if (!readInterface(error))
        return false;
    const QString path = m_bundle.pathForResource(QStringLiteral("MainWindow.ui"));
    QWidget* widget = buildUi(m_description, path, nullptr, {m_logView, m_graphView}, error);
    if (!widget)
        return false;
    // `built` deletes the widget on each early return below.
    std::unique_ptr<QWidget> built(widget);
    auto* window = qobject_cast<QMainWindow*>(widget);
    auto* tabs = window ? window->findChild<QTabWidget*>(QStringLiteral("tabView")) : nullptr;
    const bool hasViews = window && window->isAncestorOf(m_logView) && window->isAncestorOf(m_graphView);
    if (!window || !tabs || !hasViews) {
        // Take the views back before the half-built window goes, with them in it.
        m_logView->setParent(nullptr);
        m_graphView->setParent(nullptr);
        *error = window ? QStringLiteral("%1 lacks the log view, the graph view or the tab view").arg(path)
                        : QStringLiteral("%1 holds no main window").arg(path);
        return false;
    }
    // Ownership moves in this order: m_window takes the widget, `built` lets go so it is not
    // deleted twice, and the view owners let go because the window, now their ancestor, deletes
    // them.
    m_window.reset(window);
    built.release();
    m_ownedLogView.release();
    m_ownedGraphView.release();
    m_tabView = tabs;
    // The span selector and the list of sleeps, owned by the window.
    new QtHistoryControls(*m_window, *m_graphView);
    m_window->installEventFilter(this);
    // Runs only here, after the filter is installed, so the action sees a complete window.
    if (m_loaded)
        m_loaded();
    return true;
}

bool QtMainWindow::ensureLoaded() {
    QString error;
    if (load(&error))
        return true;
    // The reason comes from load(), e.g. the missing file or the missing views.
    writeConsoleLine("Cannot load the main window: " + error.toStdString());
    return false;
}

void QtMainWindow::setLoadedAction(std::function<void()> loaded) {
    m_loaded = std::move(loaded);
}

QAction* QtMainWindow::action(const char* name) const {
    // findChild searches every descendant by object name, so actions nested in menus are found
    // too.
    return m_window ? m_window->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

void QtMainWindow::setWindowDelegate(std::function<void()> didBecomeKey, std::function<void()> willClose) {
    m_didBecomeKey = std::move(didBecomeKey);
    m_willClose = std::move(willClose);
}

void QtMainWindow::makeKeyAndOrderFront() {
    if (!ensureLoaded())
        return;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool QtMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window.get()) {
        // A filter sees the event before the window does, so willClose runs whether or not the
        // close is later accepted.
        if (event->type() == QEvent::WindowActivate && m_didBecomeKey)
            m_didBecomeKey();
        else if (event->type() == QEvent::Close && m_willClose)
            m_willClose();
    }
    // The event is never consumed here; the window still handles activation and closing itself.
    return QObject::eventFilter(watched, event);
}

} // namespace voltaro
