// Keyboard access in every language: each window's labels and buttons (and its tabs and menu
// titles) have their own accelerator, Alt and a letter, none used twice; so have the entries of
// each menu. Every interface file under resources/ui is loaded as the program loads it, and
// the windows built in code (an alert, the log's context menu) are opened, in English, German
// and French.

#include "desktop/QtTranslations.h"
#include "views/QtLogTextView.h"
#include "webupdate/AlertPresenter.h"
#include "widgets/QtAlertPresenter.h"
#include "widgets/QtUiFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace voltaro {
namespace {

struct Language {
    const char* name; // "" for English, the language the texts are written in
    const char* locale;
};
const Language kLanguages[] = {{"", "en_US"}, {"de", "de_DE"}, {"fr", "fr_FR"}};

// The program's own translation and Qt's, in use for as long as it lives; none for English.
struct InstalledLanguage {
    explicit InstalledLanguage(const Language& language) {
        if (*language.name == '\0')
            return;
        translations = QtTranslations::forLanguages(
            {language.name}, [] { return std::string(VOLTARO_TEST_BUNDLE_DIR "/Resources"); },
            QLocale(QLatin1String(language.locale)));
        EXPECT_NE(translations, nullptr) << language.name;
        if (translations) {
            translations->useForTexts();
            translations->installInApplication();
        }
    }
    std::unique_ptr<QtTranslations> translations;
};

// The accelerator of a text ("&Cancel": "C"), upper case; empty when it has none.
QString acceleratorOf(const QString& text) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    if (mnemonic.isEmpty())
        return {};
    return QKeySequence(mnemonic[0].key()).toString().toUpper();
}

// Qt gives the standard buttons of a dialog the texts of the desktop's platform theme: GNOME's
// and KDE's have accelerators ("&OK", "&Cancel", translated by Qt's own translation), the
// offscreen platform's theme, which the tests run on, has none. A standard button is counted
// with the text GNOME's theme gives it, so a clash with it is found here too.
QString desktopText(const QAbstractButton& button) {
    const auto* box = qobject_cast<const QDialogButtonBox*>(button.parentWidget());
    if (!box)
        return button.text();
    static const std::map<QDialogButtonBox::StandardButton, const char*> kGnomeTexts = {
        {QDialogButtonBox::Ok, "&OK"},     {QDialogButtonBox::Cancel, "&Cancel"},
        {QDialogButtonBox::Save, "&Save"}, {QDialogButtonBox::Close, "&Close"},
        {QDialogButtonBox::Yes, "&Yes"},   {QDialogButtonBox::No, "&No"},
    };
    const auto standard = box->standardButton(const_cast<QAbstractButton*>(&button));
    const auto found = kGnomeTexts.find(standard);
    if (standard == QDialogButtonBox::NoButton || found == kGnomeTexts.end())
        return button.text();
    return QCoreApplication::translate("QGnomeTheme", found->second);
}

struct Holder {
    QString what;  // "button \"&OK\"", for the messages
    QString key;   // the accelerator, empty for none
    bool needsOne; // a label for a control or a button: it must have one
};

// The labels, buttons, group boxes, tabs and menu titles of a window, menus aside.
std::vector<Holder> holdersOf(QWidget& window) {
    std::vector<Holder> holders;
    const auto insideMenu = [&](const QWidget* widget) {
        for (const QWidget* up = widget; up && up != &window; up = up->parentWidget())
            if (qobject_cast<const QMenu*>(up))
                return true;
        return false;
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (insideMenu(widget))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // Only a label that names a control reads "&" as an accelerator.
            if (label->buddy())
                holders.push_back(
                    {QStringLiteral("label \"%1\"").arg(label->text()), acceleratorOf(label->text()), true});
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A tab bar's scroll arrows have no text and no accelerator.
            if (qobject_cast<QTabBar*>(button->parentWidget()) || button->text().isEmpty())
                continue;
            const QString text = desktopText(*button);
            holders.push_back({QStringLiteral("button \"%1\"").arg(text), acceleratorOf(text), true});
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            if (!acceleratorOf(group->title()).isEmpty() || group->isCheckable())
                holders.push_back({QStringLiteral("group \"%1\"").arg(group->title()),
                                   acceleratorOf(group->title()), group->isCheckable()});
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                holders.push_back({QStringLiteral("tab \"%1\"").arg(tabs->tabText(tab)),
                                   acceleratorOf(tabs->tabText(tab)), true});
        } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            for (const QAction* menu : bar->actions())
                if (!menu->isSeparator())
                    holders.push_back(
                        {QStringLiteral("menu \"%1\"").arg(menu->text()), acceleratorOf(menu->text()), true});
        }
    }
    return holders;
}

// The entries of a menu; an entry of a menu needs no accelerator, but none is used twice.
std::vector<Holder> holdersOf(const QMenu& menu) {
    std::vector<Holder> holders;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            holders.push_back(
                {QStringLiteral("entry \"%1\"").arg(action->text()), acceleratorOf(action->text()), false});
    return holders;
}

// Fails for each holder that needs an accelerator and has none, and for each accelerator used
// twice; `where` names the window and the language. Answers how many accelerators it saw.
int expectOwnAccelerators(const std::vector<Holder>& holders, const std::string& where) {
    std::map<QString, QString> seen;
    int count = 0;
    for (const Holder& holder : holders) {
        if (holder.key.isEmpty()) {
            EXPECT_FALSE(holder.needsOne)
                << where << ": " << holder.what.toStdString() << " has no accelerator";
            continue;
        }
        ++count;
        const auto [at, inserted] = seen.emplace(holder.key, holder.what);
        EXPECT_TRUE(inserted) << where << ": Alt+" << holder.key.toStdString() << " is both "
                              << at->second.toStdString() << " and " << holder.what.toStdString();
    }
    return count;
}

QStringList uiFiles() {
    const QDir folder(QStringLiteral(VOLTARO_TEST_UI_DIR));
    const QStringList names = folder.entryList({QStringLiteral("*.ui")}, QDir::Files, QDir::Name);
    QStringList paths;
    for (const QString& name : names)
        paths << folder.filePath(name);
    return paths;
}

TEST(AcceleratorsTest, EveryWindowsLabelsAndButtonsHaveTheirOwnInEveryLanguage) {
    const QStringList files = uiFiles();
    ASSERT_GE(files.size(), 4) << VOLTARO_TEST_UI_DIR;
    for (const Language& language : kLanguages) {
        const InstalledLanguage installed(language);
        if (*language.name != '\0') {
            EXPECT_NE(QCoreApplication::translate("QGnomeTheme", "&Cancel"), QStringLiteral("&Cancel"))
                << "Qt's own translation for " << language.name << " is missing (qt6-translations-l10n)";
        }
        for (const QString& file : files) {
            const std::string where =
                QFileInfo(file).fileName().toStdString() + " in " + (*language.name ? language.name : "en");
            QString error;
            std::unique_ptr<QWidget> window(loadUiFile(file, nullptr, &error));
            ASSERT_NE(window, nullptr) << where << ": " << error.toStdString();
            const std::vector<Holder> holders = holdersOf(*window);
            const int count = expectOwnAccelerators(holders, where);
            EXPECT_GT(count, 0) << where << ": no accelerator at all";
            for (const QMenu* menu : window->findChildren<QMenu*>())
                expectOwnAccelerators(holdersOf(*menu), where + ", menu " + menu->title().toStdString());
        }
    }
}

TEST(AcceleratorsTest, TheEnglishPreferencesWindowNoLongerGivesAltCTwice) {
    QString error;
    std::unique_ptr<QWidget> window(
        loadUiFile(QStringLiteral(VOLTARO_TEST_UI_DIR "/PreferencesWindow.ui"), nullptr, &error));
    ASSERT_NE(window, nullptr) << error.toStdString();
    QStringList keys;
    for (const Holder& holder : holdersOf(*window))
        keys << holder.key;
    keys.sort();
    // Warning level, Critical level, At the critical level, Remind me, a device's battery, a
    // sleep that drained the battery, OK, Cancel.
    EXPECT_EQ(keys.join(QLatin1Char(' ')), QStringLiteral("A C D L O R S W"));
}

TEST(AcceleratorsTest, TheLogsContextMenuAndAnAlertHaveTheirOwnInEveryLanguage) {
    for (const Language& language : kLanguages) {
        const InstalledLanguage installed(language);
        const std::string where = *language.name ? language.name : "en";
        QtLogTextView view;
        std::unique_ptr<QMenu> menu(view.createStandardContextMenu());
        const auto* selectAll = menu->findChild<QAction*>(QStringLiteral("selectAll"));
        ASSERT_NE(selectAll, nullptr);
        EXPECT_FALSE(acceleratorOf(selectAll->text()).isEmpty())
            << where << ": " << selectAll->text().toStdString();
        std::vector<Holder> entries = holdersOf(*menu);
        for (Holder& entry : entries)
            entry.needsOne = true;
        expectOwnAccelerators(entries, where + ", the log's context menu");

        // An alert with buttons of its own and one with Qt's OK: looked at while it is open.
        for (const std::vector<std::string>& buttons :
             {std::vector<std::string>{"Yes", "Later"}, std::vector<std::string>{}}) {
            bool looked = false;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                // An alert's own buttons are the logic's texts, without accelerators: the
                // default answers Return and the last Escape. Qt's OK has the desktop's.
                std::vector<Holder> holders = holdersOf(*box);
                for (Holder& holder : holders)
                    holder.needsOne = false;
                expectOwnAccelerators(holders, where + ", an alert");
                looked = true;
                box->reject();
            });
            QtAlertPresenter().runInformationalAlert({"Title", "Message", buttons});
            EXPECT_TRUE(looked) << where;
        }
    }
}

} // namespace
} // namespace voltaro
