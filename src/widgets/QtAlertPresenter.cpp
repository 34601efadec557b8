/*
 * Shows an informational alert as a modal QMessageBox over the active window and turns the button
 * pressed back into its position in the alert's list. The buttons are added in list order and kept
 * in `buttons`, so an index into that vector is the index the caller gave.
 */
#include "QtAlertPresenter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace voltaro {

std::size_t QtAlertPresenter::runInformationalAlert(const InformationalAlert& alert) {
    const QString title = QString::fromStdString(alert.title);
    QMessageBox box(QMessageBox::Information, title, title, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Texts may come from the network: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QString::fromStdString(alert.message));
    // The informative label is found by Qt's own object name; when no child has that name the
    // lookup gives null and this step is skipped.
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);

    std::vector<QPushButton*> buttons;
    // With no buttons given, a single OK takes their place, so front() and back() below always
    // have an element and the answer is 0.
    if (alert.buttons.empty()) {
        buttons.push_back(box.addButton(QMessageBox::Ok));
    } else {
        for (std::size_t index = 0; index < alert.buttons.size(); ++index) {
            // The first test wins for index 0, so a single button is the accept button; two give
            // Accept, Reject; four give Accept, Action, Action, Reject.
            const auto role = index == 0                          ? QMessageBox::AcceptRole
                              : index + 1 == alert.buttons.size() ? QMessageBox::RejectRole
                                                                  : QMessageBox::ActionRole;
            buttons.push_back(box.addButton(QString::fromStdString(alert.buttons[index]), role));
        }
    }
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.back());
    box.exec();

    // A pressed button not found among ours gives the last index, the same answer as Escape.
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? buttons.size() - 1 : static_cast<std::size_t>(chosen - buttons.begin());
}

} // namespace voltaro
