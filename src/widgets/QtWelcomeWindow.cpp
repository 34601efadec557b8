/*
 * Builds the welcome dialog from WelcomeWindow.ui only when first needed and drives it for the
 * WelcomeWindow interface. center and runModalSession build it on demand and log any failure to
 * the console. stopModal and close act only on a dialog that is already built.
 */
#include "QtWelcomeWindow.h"

#include "system/Console.h"
#include "QtUiFile.h"
#include "QtWindowPlacement.h"

#include <QPushButton>

namespace voltaro {

QtWelcomeWindow::QtWelcomeWindow(QtBundle bundle, std::function<QWidget*()> parent)
    : m_bundle(std::move(bundle)), m_parent(std::move(parent)) {}

QtWelcomeWindow::~QtWelcomeWindow() {
    // QPointer becomes null if the parent window deleted the dialog first, and deleting null does
    // nothing.
    delete m_dialog.data();
}

bool QtWelcomeWindow::load(QString* error) {
    // Once the dialog is built, later calls succeed without touching error.
    if (m_dialog)
        return true;
    QWidget* parent = m_parent ? m_parent() : nullptr;
    const QString path = m_bundle.pathForResource(QStringLiteral("WelcomeWindow.ui"));
    QWidget* widget = loadUiFile(path, parent, error);
    if (!widget)
        return false;
    auto* dialog = qobject_cast<QDialog*>(widget);
    auto* button = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("doneButton")) : nullptr;
    if (!dialog || !button) {
        // A tree without the expected dialog or button is discarded, so no half-built widget stays
        // under the parent.
        delete widget;
        *error = QStringLiteral("%1 holds no dialog with a doneButton").arg(path);
        return false;
    }
    // Adding Qt::Dialog makes the loaded widget its own window even though it has a parent.
    dialog->setWindowFlags(dialog->windowFlags() | Qt::Dialog);
    m_dialog = dialog;
    // The lambda reads m_done at click time, so setDoneAction may come before or after the load.
    QObject::connect(button, &QPushButton::clicked, [this] {
        if (m_done)
            m_done();
    });
    return true;
}

bool QtWelcomeWindow::ensureLoaded() {
    QString error;
    if (load(&error))
        return true;
    writeConsoleLine("Cannot load the welcome window: " + error.toStdString());
    return false;
}

void QtWelcomeWindow::setDoneAction(std::function<void()> done) {
    m_done = std::move(done);
}

void QtWelcomeWindow::center() {
    if (!ensureLoaded())
        return;
    centerOnScreen(*m_dialog);
}

void QtWelcomeWindow::runModalSession() {
    // exec() runs a nested event loop that sleeps until events come.
    if (ensureLoaded())
        m_dialog->exec();
}

void QtWelcomeWindow::stopModal() {
    // done(Accepted) ends the exec() loop in runModalSession and hides the dialog.
    if (m_dialog)
        m_dialog->done(QDialog::Accepted);
}

void QtWelcomeWindow::close() {
    if (m_dialog)
        m_dialog->hide();
}

} // namespace voltaro
