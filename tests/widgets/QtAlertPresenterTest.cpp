/*
 * Tests the Qt presenter of informational alerts by running each alert modally and, from a
 * zero-delay timer that fires inside the modal loop, inspecting the active QMessageBox and then
 * answering it with a click or a key press. runAndAnswer copies what the box shows into a SeenBox
 * before the answer closes it, so the checks can run after runInformationalAlert returns the
 * chosen button's index. The cases cover button order and default, the single OK fallback, Enter
 * and Escape, and texts shown without markup.
 */
#include "widgets/QtAlertPresenter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace voltaro {
namespace {

// A copy of what the box showed, taken while it was open, because the box is gone once
// runInformationalAlert returns.
struct SeenBox {
    QString windowTitle;
    QString text;
    QString informativeText;
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // True only when the main label and the informative label both use Qt::PlainText.
    bool markupShownAsText = false;
};

// Shows `alert`; once its box is up, notes what it shows and hands it to `answer`.
std::size_t runAndAnswer(const InformationalAlert& alert, SeenBox& seen,
                         const std::function<void(QMessageBox&)>& answer) {
    // Queued before the modal call starts, so it fires once the box's event loop runs and the box
    // is the active modal widget; capturing by reference holds because runAndAnswer blocks until
    // the alert is answered.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.windowTitle = box->windowTitle();
        seen.text = box->text();
        seen.informativeText = box->informativeText();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        // A box without a default button records an empty string.
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        seen.icon = box->icon();
        // Qt's own object name for the informative label; if it is not found, markupShownAsText
        // stays false.
        const auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        seen.markupShownAsText =
            box->textFormat() == Qt::PlainText && informative && informative->textFormat() == Qt::PlainText;
        // The answer runs last, so the snapshot shows the box before any click or key closes it.
        answer(*box);
    });
    return QtAlertPresenter().runInformationalAlert(alert);
}

// Clicks every button whose text equals `title`; a title that matches no button clicks nothing.
std::function<void(QMessageBox&)> click(const QString& title) {
    return [title](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == title)
                button->click();
    };
}

const InformationalAlert kOffer{
    "A new version of Voltaro is available!", "Do you want to download Voltaro 1.1 now?", {"Yes", "Later"}};

TEST(QtAlertPresenterTest, ShowsAnInformationalBoxAndAnswersTheChosenButton) {
    // The expected index is the title's position in kOffer's button list.
    const std::pair<QString, std::size_t> answers[] = {{"Yes", 0}, {"Later", 1}};
    for (const auto& [title, index] : answers) {
        SeenBox seen;
        EXPECT_EQ(runAndAnswer(kOffer, seen, click(title)), index);
        EXPECT_EQ(seen.icon, QMessageBox::Information);
        EXPECT_EQ(seen.windowTitle, "A new version of Voltaro is available!");
        EXPECT_EQ(seen.text, "A new version of Voltaro is available!");
        EXPECT_EQ(seen.informativeText, "Do you want to download Voltaro 1.1 now?");
        EXPECT_EQ(seen.buttons.size(), 2);
        EXPECT_TRUE(seen.buttons.contains("Yes") && seen.buttons.contains("Later"));
        // The first button title is the default.
        EXPECT_EQ(seen.defaultButton, "Yes");
    }
}

TEST(QtAlertPresenterTest, WithoutButtonTitlesOneOkButton) {
    SeenBox seen;
    const InformationalAlert upToDate{
        "Your Voltaro application is up-to-date!", "There is no new version available.", {}};
    // An empty list of titles still yields one OK button, answered as index 0.
    EXPECT_EQ(runAndAnswer(upToDate, seen, click("OK")), 0u);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    EXPECT_EQ(seen.defaultButton, "OK");
}

TEST(QtAlertPresenterTest, EnterTakesTheDefaultAndEscapeTheLastButton) {
    SeenBox seen;
    const auto press = [](Qt::Key key) {
        return [key](QMessageBox& box) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&box, &event);
        };
    };
    // Escape picks the last button ("Later", 1) and Return the default ("Yes", 0); `seen` is
    // simply overwritten by the second run.
    EXPECT_EQ(runAndAnswer(kOffer, seen, press(Qt::Key_Escape)), 1u);
    EXPECT_EQ(runAndAnswer(kOffer, seen, press(Qt::Key_Return)), 0u);
}

TEST(QtAlertPresenterTest, TextsFromTheNetworkAreNeverMarkup) {
    SeenBox seen;
    // Tags, a file URL and a %@ placeholder must all appear verbatim, neither rendered nor
    // substituted.
    const InformationalAlert alert{"A new version of Voltaro is available!",
                                   "Do you want to download Voltaro <b>2</b> <img src=\"file:///x\"> %@ now?",
                                   {"Yes", "Later"}};
    runAndAnswer(alert, seen, click("Later"));
    EXPECT_TRUE(seen.markupShownAsText);
    EXPECT_EQ(seen.informativeText,
              "Do you want to download Voltaro <b>2</b> <img src=\"file:///x\"> %@ now?");
}

} // namespace
} // namespace voltaro
