// The History tab's span selector, its list of sleeps and File › Export History…'s file.

#include "desktop/QtTranslations.h"
#include "testing/MemoryHistorySource.h"
#include "views/GraphView.h"
#include "widgets/QtHistoryExport.h"
#include "widgets/QtMainWindow.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace voltaro {
namespace {

// Seconds in a day, 86 400.
constexpr std::int64_t kDay = 24 * 3600;
// A fixed clock, so spans, sleep times and exported timestamps do not depend on when the test
// runs.
constexpr std::int64_t kNow = 1'796'774'400; // 2026-12-09 00:00:00 UTC

// Builds a sleep from its start and length; for example, start plus 11 * 3600 gives an 11-hour
// sleep.
HistorySleep sleepOf(std::int64_t start, std::int64_t seconds, std::int32_t before, std::int32_t after) {
    HistorySleep sleep;
    sleep.start = start;
    sleep.end = start + seconds;
    sleep.percentBefore = before;
    sleep.percentAfter = after;
    return sleep;
}

// A week of use as a laptop sees it, up to the day before yesterday: days on battery from 95%
// down with the power varying, evenings on the charger, nights asleep, and a day it stayed off.
void fillWeek(MemoryHistorySource& source) {
    // Walks from seven days back to one; for day 1 the morning falls at 08:00 two days before
    // kNow.
    for (std::int64_t day = 7; day >= 1; --day) {
        const std::int64_t morning = kNow - (day + 1) * kDay + 8 * 3600;
        // Day 4 adds neither samples nor a sleep.
        if (day == 4)
            continue; // the laptop stayed off
        std::int32_t percent = 95;
        // Nine hours of samples every 30 s; the charge falls 1% per 600 s, and the power is 8 plus
        // (time / 300) % 7, so it changes every five minutes between 8 and 14 W.
        for (std::int64_t time = morning; time < morning + 9 * 3600; time += 30) {
            HistorySample sample;
            sample.time = time;
            sample.percent = percent - static_cast<std::int32_t>((time - morning) / 600);
            sample.powerWatts = 8.0f + static_cast<float>((time / 300) % 7);
            sample.status = ChargeStatus::Discharging;
            source.add(sample);
        }
        // Charging starts at 41% and gains 1% per 180 s, capped at 100; it reaches 100 after 59 *
        // 180 = 10 620 s, inside the 10 800 s window, so the last samples are Full.
        percent = 95 - 9 * 6;
        for (std::int64_t time = morning + 9 * 3600; time < morning + 12 * 3600; time += 30) {
            HistorySample sample;
            sample.time = time;
            sample.percent = std::min<std::int32_t>(
                100, percent + static_cast<std::int32_t>((time - morning - 9 * 3600) / 180));
            sample.chargerConnected = true;
            sample.powerWatts = 30.0f;
            sample.status = sample.percent < 100 ? ChargeStatus::Charging : ChargeStatus::Full;
            source.add(sample);
        }
        // Sleeps start a minute after charging ends and last 11 h, going from 100% to 97% (80% on
        // day 2); days 4 and 5 have none, which leaves five sleeps.
        if (day != 5)
            source.addSleep(sleepOf(morning + 12 * 3600 + 60, 11 * 3600, 100, day == 2 ? 80 : 97));
    }
}

class QtHistoryTabTest : public ::testing::Test {
protected:
    // Loads Liberation Sans from its file and makes requests for Helvetica resolve to it, once for
    // the whole suite.
    static void SetUpTestSuite() {
        QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
        QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
    }

    // Tests set the history source before calling this; the clock is pinned to kNow, and the two
    // widgets are then looked up by object name.
    void load() {
        QString error;
        ASSERT_TRUE(shell.load(&error)) << error.toStdString();
        shell.graphView()->setClock([] { return kNow; });
        selector = shell.window()->findChild<QComboBox*>(QStringLiteral("spanSelector"));
        sleepList = shell.window()->findChild<QLabel*>(QStringLiteral("sleepList"));
        ASSERT_NE(selector, nullptr);
        ASSERT_NE(sleepList, nullptr);
    }

    // Declared before `shell`, so it is destroyed after the window whose graph view is given its
    // address.
    MemoryHistorySource source;
    QtMainWindow shell{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    QComboBox* selector = nullptr;
    QLabel* sleepList = nullptr;
};

TEST_F(QtHistoryTabTest, SelectorOffersTheSpansAndSwitchesTheGraph) {
    load();
    // Five spans: index 0 is "Since launch", 2 is seven days and 4 is one year.
    ASSERT_EQ(selector->count(), 5);
    EXPECT_EQ(selector->currentText(), QStringLiteral("Since launch"));
    EXPECT_EQ(selector->itemText(4), QStringLiteral("1 year"));
    EXPECT_EQ(selector->accessibleName(), QStringLiteral("History span"));
    selector->setCurrentIndex(2);
    EXPECT_EQ(shell.graphView()->span(), HistorySpan::SevenDays);
    // Setting the span on the view moves the selector too, so the two stay in step in both
    // directions.
    shell.graphView()->setSpan(HistorySpan::OneYear);
    EXPECT_EQ(selector->currentIndex(), 4);
}

TEST_F(QtHistoryTabTest, ListsTheLastSleepsOfTheSpanNewestFirstOnTheLongerSpansOnly) {
    fillWeek(source);
    shell.graphView()->setHistorySource(&source);
    load();
    // The list is hidden at the default "Since launch" span.
    EXPECT_TRUE(sleepList->isHidden());
    selector->setCurrentIndex(2);
    ASSERT_FALSE(sleepList->isHidden());
    const QStringList lines = sleepList->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 1 + 5);
    EXPECT_EQ(lines[0], QStringLiteral("Last sleeps:"));
    // The newest sleep is day 1's: 3% lost over 11 h gives 0.27, shown as 0.3%/h; day 2's 20%
    // gives 1.8%/h.
    EXPECT_EQ(lines[1], QLocale().toString(QDateTime::fromSecsSinceEpoch(kNow - 2 * kDay + 20 * 3600 + 60),
                                           QLocale::ShortFormat) +
                            QStringLiteral(": 11 h 0 min asleep, \u22123% (0.3%/h)"));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("\u221220% (1.8%/h)"))) << lines[2].toStdString();
    // A sleep kept since shows when the graph comes into view again.
    source.addSleep(sleepOf(kNow - 3600, 1800, 90, 89));
    QShowEvent shown;
    QCoreApplication::sendEvent(shell.graphView(), &shown);
    EXPECT_TRUE(sleepList->text().split(QLatin1Char('\n')).value(1).endsWith(QStringLiteral("\u22121% (2.0%/h)")))
        << sleepList->text().toStdString();
    selector->setCurrentIndex(0);
    EXPECT_TRUE(sleepList->isHidden());
}

TEST_F(QtHistoryTabTest, ExportWritesTheSpanShown) {
    fillWeek(source);
    GraphView& view = *shell.graphView();
    view.resize(548, 300);
    view.setClock([] { return kNow; });
    // A charge of 0.5 is written as 50, with the energy and power columns left empty.
    view.history().addSampleWithTime(Date(std::chrono::seconds(kNow)), 0.5f, 0, 0, 0, 0);
    EXPECT_EQ(historyCsvShown(view), "time,charge_percent,energy_wh,power_w,state,charger\n"
                                     "2026-12-09T00:00:00Z,50,,,discharging,0\n");
    // At two days with no history source, only the header row is written.
    view.setSpan(HistorySpan::TwoDays);
    EXPECT_EQ(historyCsvShown(view), "time,charge_percent,energy_wh,power_w,state,charger\n");
    view.setHistorySource(&source);
    const QByteArray twoDays = historyCsvShown(view);
    // Day 1's first sample, at 95%, falls inside the two-day span; day 2's samples all end before
    // the span starts.
    EXPECT_TRUE(twoDays.contains("\n2026-12-07T08:00:00Z,95,,")) << twoDays.left(200).toStdString();
    EXPECT_FALSE(twoDays.contains("2026-12-06T")); // outside the span
    EXPECT_EQ(historyExportFileName(QDate(2026, 12, 13)), QStringLiteral("voltaro-history-2026-12-13.csv"));

    QTemporaryDir folder;
    QString error;
    const QString path = folder.filePath(QStringLiteral("voltaro-history.csv"));
    // The written file must be byte-identical to the CSV; a path in a folder that does not exist
    // must fail and set a non-empty error.
    ASSERT_TRUE(writeHistoryFile(path, twoDays, &error)) << error.toStdString();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), twoDays);
    EXPECT_FALSE(writeHistoryFile(folder.filePath(QStringLiteral("missing/history.csv")), twoDays, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Writes the window at 7 days to the PNG that VOLTARO_HISTORY_SHOT names, in the language of
// VOLTARO_HISTORY_SHOT_LANGUAGE ("de", "fr"; English without): the screenshots of the guide.
TEST_F(QtHistoryTabTest, Screenshot) {
    // Runs only when the variable names an output file.
    const QString path = qEnvironmentVariable("VOLTARO_HISTORY_SHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "VOLTARO_HISTORY_SHOT names no file";
    std::unique_ptr<QtTranslations> translations;
    const QString language = qEnvironmentVariable("VOLTARO_HISTORY_SHOT_LANGUAGE");
    if (!language.isEmpty()) {
        const QLocale locale(language);
        // The default locale is set first, so dates and numbers in the window format in the chosen
        // language.
        QLocale::setDefault(locale);
        translations = QtTranslations::forLanguages(
            {language.toStdString()}, [] { return std::string(VOLTARO_TEST_BUNDLE_DIR "/Resources"); },
            locale);
        ASSERT_NE(translations, nullptr);
        translations->useForTexts();
        translations->installInApplication();
    }
    fillWeek(source);
    shell.graphView()->setHistorySource(&source);
    load();
    shell.window()->resize(720, 520);
    shell.window()->findChild<QTabWidget*>(QStringLiteral("tabView"))->setCurrentIndex(1);
    shell.window()->show();
    selector->setCurrentIndex(2);
    shell.graphView()->setFocus();
    shell.graphView()->grab(); // lays the tab out, so the picked column is that of its size
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(shell.graphView(), &end);
    // Fails if the PNG cannot be written to `path`.
    EXPECT_TRUE(shell.window()->grab().save(path));
}

} // namespace
} // namespace voltaro
