#include "QtAboutPanelLoader.h"

#include "about/AboutPanel.h"
#include "QtStyledText.h"
#include "QtUiFile.h"
#include "QtWindowPlacement.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include <utility>

namespace voltaro {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Draws the application icon into its label at the pixel ratio of the window's screen, and
// again whenever the window moves to a screen of another ratio, so it stays sharp.
class IconPainter {
public:
    IconPainter(QLabel* label, QIcon icon) : m_label(label), m_icon(std::move(icon)) {}

    void paintFor(const QWidget& window) {
        if (!m_label || m_icon.isNull())
            return;
        const qreal ratio = window.devicePixelRatioF();
        if (ratio == m_ratio)
            return;
        m_ratio = ratio;
        m_label->setPixmap(m_icon.pixmap(m_label->size(), ratio));
    }

private:
    QPointer<QLabel> m_label;
    QIcon m_icon;
    qreal m_ratio = 0;
};

class QtAboutWindow final : public AboutWindow {
public:
    QtAboutWindow(QDialog& dialog, IconPainter& icon) : m_dialog(dialog), m_icon(icon) {}

    // Voltaro has no Windows menu, and the desktops have nothing of the kind to keep a window
    // out of: the task bar and window switchers are how a person finds it again.
    void setExcludedFromWindowsMenu(bool) override {}
    // The window's own context menu; the history view keeps its menu for copying.
    void removeMenu() override { m_dialog.setContextMenuPolicy(Qt::NoContextMenu); }
    // The fields are filled after this, and the window grows with their texts: it is centred
    // with its final size, as it is first shown.
    void center() override { m_centerWhenShown = true; }
    void setTitle(const std::string& title) override { m_dialog.setWindowTitle(fromUtf8(title)); }
    void makeKeyAndOrderFront() override {
        m_icon.paintFor(m_dialog);
        if (std::exchange(m_centerWhenShown, false))
            centerOnScreen(m_dialog);
        m_dialog.show();
        m_dialog.raise();
        m_dialog.activateWindow();
        if (!m_watchingScreen && m_dialog.windowHandle()) {
            m_watchingScreen = true;
            QObject::connect(m_dialog.windowHandle(), &QWindow::screenChanged, &m_dialog,
                             [this] { m_icon.paintFor(m_dialog); });
        }
    }

private:
    QDialog& m_dialog;
    IconPainter& m_icon;
    bool m_centerWhenShown = false;
    bool m_watchingScreen = false;
};

class QtTextField final : public TextField {
public:
    explicit QtTextField(QLabel& label) : m_label(label) {
        // Texts from the bundle are shown as they are, never read as markup.
        m_label.setTextFormat(Qt::PlainText);
    }
    void setStringValue(const std::string& text) override { m_label.setText(fromUtf8(text)); }

private:
    QLabel& m_label;
};

class QtStyledTextView final : public StyledTextView {
public:
    explicit QtStyledTextView(QTextEdit& view) : m_view(view) { m_view.setReadOnly(true); }

    // A document always ends in one paragraph end of its own, which is no character of the text.
    std::size_t length() const override { return std::size_t(m_view.document()->characterCount() - 1); }
    void replaceCharactersInRange(std::size_t start, std::size_t count, const StyledText& text) override {
        QTextCursor cursor(m_view.document());
        cursor.beginEditBlock();
        cursor.setPosition(int(start));
        cursor.setPosition(int(start + count), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        insertStyledText(cursor, text);
        cursor.endEditBlock();
        // The newest version, at the top, is what a reader looks for first.
        m_view.moveCursor(QTextCursor::Start);
    }

private:
    QTextEdit& m_view;
};

class QtButton final : public Button {
public:
    explicit QtButton(QAbstractButton& button) : m_button(button) {}
    void setEnabled(bool enabled) override { m_button.setEnabled(enabled); }

private:
    QAbstractButton& m_button;
};

template <typename Widget> Widget* child(QDialog& dialog, const char* name) {
    return dialog.findChild<Widget*>(QLatin1String(name));
}

} // namespace

// The built window and its outlets, for the rest of the run.
struct QtAboutPanelLoader::Interface {
    struct Widgets {
        QLabel* nameField;
        QLabel* copyrightField;
        QLabel* builtField;
        QTextEdit* historyView;
        QAbstractButton* updateButton;
    };

    Interface(std::unique_ptr<QDialog> built, const Widgets& widgets, QIcon applicationIcon)
        : dialog(std::move(built)), icon(child<QLabel>(*dialog, "iconLabel"), std::move(applicationIcon)),
          window(*dialog, icon), nameField(*widgets.nameField), copyrightField(*widgets.copyrightField),
          builtField(*widgets.builtField), historyView(*widgets.historyView),
          updateButton(*widgets.updateButton) {}

    AboutPanelOutlets outlets() {
        return {window, nameField, copyrightField, builtField, historyView, updateButton};
    }

    std::unique_ptr<QDialog> dialog;
    IconPainter icon;
    QtAboutWindow window;
    QtTextField nameField;
    QtTextField copyrightField;
    QtTextField builtField;
    QtStyledTextView historyView;
    QtButton updateButton;
};

QtAboutPanelLoader::QtAboutPanelLoader(QtBundle bundle, std::function<QIcon()> applicationIcon)
    : m_bundle(std::move(bundle)), m_applicationIcon(std::move(applicationIcon)) {}

QtAboutPanelLoader::~QtAboutPanelLoader() = default;

QDialog* QtAboutPanelLoader::window() const {
    return m_interface ? m_interface->dialog.get() : nullptr;
}

std::optional<AboutPanelOutlets> QtAboutPanelLoader::loadNibNamed(std::string_view name, AboutPanel& owner) {
    if (m_interface)
        return m_interface->outlets();
    // readUiFile opens the file itself, so a missing one is an answer here, not a warning of
    // the loader's.
    const QString path = m_bundle.pathForResource(fromUtf8(name) + QStringLiteral(".ui"));
    QString error;
    std::unique_ptr<QWidget> built(loadUiFile(path, nullptr, &error));
    auto* dialog = qobject_cast<QDialog*>(built.get());
    if (!dialog)
        return std::nullopt;
    const Interface::Widgets widgets{
        child<QLabel>(*dialog, "nameField"), child<QLabel>(*dialog, "copyrightField"),
        child<QLabel>(*dialog, "builtField"), child<QTextEdit>(*dialog, "historyView"),
        child<QAbstractButton>(*dialog, "updateButton")};
    if (!widgets.nameField || !widgets.copyrightField || !widgets.builtField || !widgets.historyView ||
        !widgets.updateButton)
        return std::nullopt;
    m_interface =
        std::make_unique<Interface>(std::unique_ptr<QDialog>(static_cast<QDialog*>(built.release())), widgets,
                                    m_applicationIcon ? m_applicationIcon() : QIcon());

    // The buttons send the owner's actions.
    const auto connectButton = [&](const char* buttonName, void (AboutPanel::*action)()) {
        if (auto* button = child<QAbstractButton>(*dialog, buttonName))
            QObject::connect(button, &QAbstractButton::clicked, dialog,
                             [&owner, action] { (owner.*action)(); });
    };
    connectButton("mailButton", &AboutPanel::sendEMail);
    connectButton("webSiteButton", &AboutPanel::goToWebSite);
    connectButton("updateButton", &AboutPanel::checkForUpdate);
    return m_interface->outlets();
}

} // namespace voltaro
