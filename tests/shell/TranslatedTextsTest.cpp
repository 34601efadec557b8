/*
 * Builds the main window, the tray menu, a low-battery warning, the tray lines, duration texts,
 * the graph's description and the command-line help while a German or French translation from the
 * test bundle's Resources directory is installed, and compares their exact wording. Each helper
 * makes its component anew at the moment it is called, so the texts it returns come from whatever
 * translation is installed then. The French test keeps its translation inside an inner scope and
 * then expects English from freshly made components once that object is gone.
 */
#include "tray/TrayLines.h"
#include "tray/TrayReadings.h"
#include "warnings/BatteryWarnings.h"
#include "graph/GraphDescription.h"
#include "views/GraphView.h"
#include "testing/ManualTime.h"
#include "desktop/QtCommandLine.h"
#include "views/QtLogTextView.h"
#include "widgets/QtMainWindow.h"
#include "desktop/QtTranslations.h"
#include "widgets/QtTrayIcon.h"
#include "testing/RecordingWarningNotifier.h"
#include "testing/ScriptedPowerActions.h"
#include "testing/ScriptedPowerService.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace voltaro {
namespace {

// The program's own translations, as built into the bundle, in use for as long as it lives.
struct InstalledTranslation {
    // Asks QtTranslations for this one language from the bundle's Resources directory, with the
    // given locale. A null result fails the test and names the language, and the object then
    // installs nothing.
    explicit InstalledTranslation(const char* language, const char* locale)
        : translations(QtTranslations::forLanguages(
              {language}, [] { return std::string(VOLTARO_TEST_BUNDLE_DIR "/Resources"); },
              QLocale(QLatin1String(locale)))) {
        EXPECT_NE(translations, nullptr) << language;
        // Only a translation that was found is used, both for the program's own texts and in the
        // application. The checks below read texts through the program's helpers and also directly
        // through QCoreApplication::translate.
        if (translations) {
            translations->useForTexts();
            translations->installInApplication();
        }
    }
    // Owns the translation for the life of this object, and is null when none was found for the
    // language.
    std::unique_ptr<QtTranslations> translations;
};

// What the main window's menu bar and tabs say, "|" between them.
std::string windowTexts(QtMainWindow& window) {
    // The menu titles come first, then the tab titles, then the accessible names of the log view
    // and the graph view. Unlike trayTexts, no "|" follows the last entry, e.g.
    // "&File|&Edit|&Help|&Log|H&istory|Event log|Charge history".
    std::string texts;
    for (const QAction* menu : window.window()->menuBar()->actions())
        texts += menu->text().toStdString() + "|";
    for (int tab = 0; tab < window.tabView()->count(); ++tab)
        texts += window.tabView()->tabText(tab).toStdString() + "|";
    return texts + window.logView()->accessibleName().toStdString() + "|" +
           window.graphView()->accessibleName().toStdString();
}

std::string trayTexts() {
    // Every callback does nothing, and the one that returns a value returns std::nullopt, so only
    // the menu's wording matters. Separators are skipped, and every entry, the last included, is
    // followed by "|".
    QtTrayIcon tray([] {}, [] {}, [] { return std::nullopt; }, [] {});
    std::string texts;
    for (const QAction* action : tray.menu()->actions())
        if (!action->isSeparator())
            texts += action->text().toStdString() + "|";
    return texts;
}

// Only the cycle count varies. A full capacity of 50000000 against a design capacity of 57000000
// gives 87.7%, which the health line shows as 88%. The power draw of 10800 shows as "10,8 W" in
// German. The cycle count picks the singular or the plural form, for example 1 against 1412.
BatteryReading battery(std::int64_t cycles) {
    return BatteryReading(BatteryPowerInfo(BatteryRecord{{"Flags", 4},
                                          {"Current", 4600000},
                                          {"Capacity", 50000000},
                                          {kPowerDrawKey, 10800},
                                          {kFullCapacityKey, 50000000},
                                          {kDesignCapacityKey, 57000000},
                                          {kCycleCountKey, cycles}},
                            std::nullopt));
}

// The battery warning a charge of 9% on battery gives: "title|body".
std::string lowBatteryNotice() {
    // Each call makes its own scripted power service, manual timers, recording notifier and
    // default settings, so no warning state is carried over from an earlier call.
    ScriptedPowerService power;
    ManualTime timers;
    RecordingWarningNotifier notifier;
    ScriptedPowerActions actions;
    BatteryWarnings warnings({power, timers, notifier, actions}, WarningSettings{});
    warnings.batteryPolled(battery(1));
    // Returns an empty string when no warning was recorded, so a missing notice shows up as a
    // mismatch instead of an index past the end.
    return notifier.events.empty() ? ""
                                   : notifier.events[0].notice.title + "|" + notifier.events[0].notice.body;
}

// The graph's description of a discharge over `hours` (and `minutes`), charged `charges` times
// between.
std::string graphDescription(int hours = 2, int minutes = 0, int charges = 0) {
    // Two samples alone give a plain discharge from 0.855, shown as 85%, to 0.425, shown as 42%.
    // Each charge adds a charging sample at an odd minute and a discharging one at the next
    // minute. With charges = 4 the last pair falls at minutes 7 and 8, which the expected texts
    // show as "from 0:07 to 0:08". The final sample must come after all the charge samples.
    SampleHistory history;
    const auto start = std::chrono::hours(24 * 365 * 40);
    history.addSampleWithTime(Date(start), 0.855f, 12000, -900, 0, 0);
    for (int i = 0; i < charges; ++i) {
        history.addSampleWithTime(Date(start + std::chrono::minutes(2 * i + 1)), 0.5f, 12000, 900, 1, 1);
        history.addSampleWithTime(Date(start + std::chrono::minutes(2 * i + 2)), 0.5f, 12000, -900, 0, 0);
    }
    // With hours = 1 and minutes = 1 the span is 61 minutes, which is described as "1 hour 1
    // minute" and exercises the singular forms.
    history.addSampleWithTime(Date(start + std::chrono::hours(hours) + std::chrono::minutes(minutes)), 0.425f,
                              12000, -900, 0, 0);
    return describeHistory(history, GraphDescriptionWords::inUserLanguage());
}

// Looks a source text up under its context directly, for texts whose users are not built in this
// test.
std::string translated(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

// The window is loaded from the test bundle. When loading fails, the reason it reports is printed
// and the test stops.
TEST(TranslatedTextsTest, InGermanTheWindowTheTrayTheNoticesAndTheReadingsSpeakGerman) {
    const InstalledTranslation german("de", "de_DE");
    QtMainWindow window{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    QString error;
    ASSERT_TRUE(window.load(&error)) << error.toStdString();
    // The "&" in each title marks the mnemonic letter, and the translation chooses its own letter.
    EXPECT_EQ(windowTexts(window),
              "&Datei|&Bearbeiten|&Hilfe|&Protokoll|&Verlauf|Ereignisprotokoll|Ladeverlauf");
    // The keys are the same in every language.
    EXPECT_EQ(window.action("actionPrint")->text(), QStringLiteral("&Drucken\u00a0…"));
    EXPECT_EQ(window.action("actionPrint")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    // The program's name is not translated.
    EXPECT_EQ(window.window()->windowTitle(), QStringLiteral("Voltaro"));

    EXPECT_EQ(trayTexts(), "Voltaro anzeigen|Über Voltaro|Beenden|");
    EXPECT_EQ(lowBatteryNotice(), "Akku schwach|Ladestand: 9\u00a0%");
    EXPECT_EQ(TrayLines::powerLine(battery(1)), "Leistung: 10,8\u00a0W");
    // The German locale groups thousands with a period, so 1412 cycles reads "1.412" and takes the
    // plural form.
    EXPECT_EQ(TrayLines::healthLine(battery(1)), "Akkuzustand: 88\u00a0% (1 Ladezyklus)");
    EXPECT_EQ(TrayLines::healthLine(battery(1412)), "Akkuzustand: 88\u00a0% (1.412 Ladezyklen)");
    // 130 minutes is split into 2 hours and 10 minutes, with German abbreviations and non-breaking
    // spaces.
    EXPECT_EQ(durationText(std::chrono::minutes(130)), "2\u00a0Std. 10\u00a0Min.");
    EXPECT_EQ(graphDescription(),
              "Letzte 2 Stunden: von 85\u00a0% auf 42\u00a0%, Höchststand 85\u00a0%, Tiefststand 42\u00a0%.");
    // Qt's plural forms.
    EXPECT_EQ(graphDescription(1, 1, 4), "Letzte 1 Stunde 1 Minute: von 85\u00a0% auf 42\u00a0%, Höchststand "
                                         "85\u00a0%, Tiefststand 42\u00a0%, 4-mal geladen, zuletzt von 0:07 bis 0:08.");
    // A space before the unit; the voltage with the locale's decimal comma (AppControllerTest).
    EXPECT_EQ(translated("AppController", "Voltage: %1V"), "Spannung: %1\u00a0V");
    // The source text joins the unit to the number, while the German text puts a non-breaking
    // space before it.
    EXPECT_EQ(translated("AppController", "Amperage: %1mA"), "Stromstärke: %1\u00a0mA");
    EXPECT_EQ(translated("BatteryReadings", "About %1 to full"), "Voll geladen in etwa %1");
    EXPECT_EQ(translated("PreferencesWindow", "Do nothing"), "Nichts unternehmen");
    // Only the start of the help is checked: the usage line must already be German.
    EXPECT_TRUE(commandLineHelp(QStringLiteral("voltaro"))
                    .startsWith(QStringLiteral("Aufruf: voltaro [Optionen]\n")));
}

// The French translation lives only inside the inner block. The window and tray made after it must
// be English again, which shows that ending the translation's life removes it from use.
TEST(TranslatedTextsTest, InFrenchTooAndEnglishAgainOnceTheTranslationIsGone) {
    {
        const InstalledTranslation french("fr", "fr_FR");
        QtMainWindow window{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
        QString error;
        ASSERT_TRUE(window.load(&error)) << error.toStdString();
        EXPECT_EQ(
            windowTexts(window),
            "&Fichier|É&dition|&Aide|&Journal|&Historique|Journal des événements|Historique de la charge");
        EXPECT_EQ(trayTexts(), "Afficher Voltaro|À propos de Voltaro|Quitter|");
        EXPECT_EQ(lowBatteryNotice(), "Batterie faible|Charge\u00a0: 9\u00a0%");
        EXPECT_EQ(TrayLines::healthLine(battery(1)), "Santé\u00a0: 88\u00a0% (1 cycle)");
        EXPECT_EQ(durationText(std::chrono::minutes(130)), "2\u00a0h\u00a010\u00a0min");
        EXPECT_EQ(graphDescription(1, 1, 4), "Sur 1 heure 1 minute\u00a0: de 85\u00a0% à 42\u00a0%, maximum 85\u00a0%, "
                                             "minimum 42\u00a0%, 4 périodes de charge, la dernière de 0:07 à 0:08.");
        // French puts a non-breaking space before each unit and writes "h" and "min" for the
        // source text's "H:" and "mn".
        EXPECT_EQ(translated("AppController", "Running on Battery since %1H:%2mn"),
                  "Sur batterie depuis %1\u00a0h\u00a0%2\u00a0min");
        EXPECT_EQ(translated("AppController", "Voltage: %1V"), "Tension\u00a0: %1\u00a0V");
        EXPECT_EQ(translated("BatteryReadings", "About %1 to full"), "Charge complète dans %1 environ");
    }
    // The translation object is gone at this point, so everything built from here on should read
    // in English.
    QtMainWindow window{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    QString error;
    ASSERT_TRUE(window.load(&error)) << error.toStdString();
    EXPECT_EQ(windowTexts(window), "&File|&Edit|&Help|&Log|H&istory|Event log|Charge history");
    EXPECT_EQ(trayTexts(), "Show Voltaro|About Voltaro|Quit|");
    EXPECT_EQ(lowBatteryNotice(), "Battery low|Charge: 9%");
    EXPECT_EQ(TrayLines::healthLine(battery(1)), "Health: 88% (1 cycle)");
    EXPECT_EQ(graphDescription(), "Last 2 hours: from 85% to 42%, highest 85%, lowest 42%.");
    EXPECT_EQ(graphDescription(1, 1, 4), "Last 1 hour 1 minute: from 85% to 42%, highest 85%, lowest 42%, charging "
                                         "4 times, last from 0:07 to 0:08.");
}

} // namespace
} // namespace voltaro
