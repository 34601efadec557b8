// Runs the bundle's file generator (a CMake script) into temporary folders, as the build does,
// and reads back what it wrote.
#include "bundle/DirectoryBundle.h"
#include "plist/PlistReader.h"
#include "about/VersionHistory.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace voltaro {
namespace {

constexpr std::int64_t kSourceDateEpoch = 1765540000; // 2025-12-12 11:46:40 UTC
// The plist date type counts seconds from a reference instant, given here in Unix seconds; the
// expected build date is the epoch minus this value.
constexpr std::int64_t kReferenceDateUnixSeconds = 978307200;

struct ProgramRun {
    // Stays -1 when the program did not finish within a minute or did not exit normally.
    int exitCode = -1;
    QString output; // standard output and error, white space folded to single blanks
};

ProgramRun runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
               const QString& workingDirectory = QString()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // Standard output and error are merged so the generator's error messages can be matched in one
    // string.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    const QString output = QString::fromUtf8(process.readAll()).simplified();
    // A crash reports -1, so an abnormal exit never looks like success.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, output};
}

// The environment of the tests, without the settings that the generator reads.
QProcessEnvironment cleanEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removes the date and user variables so each case starts with none of them and adds only its
    // own.
    for (const char* name : {"SOURCE_DATE_EPOCH", "VOLTARO_BUILD_USER", "USER", "LOGNAME"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// The generator's settings as the build passes them; a test changes some.
std::map<QString, QString> buildSettings(const QString& bundleDirectory) {
    // Each setting is passed as a -D definition. A FALLBACK_BUILD_NUMBER of 0 is the build number
    // expected when the source is not a git checkout.
    return {
        {"BUNDLE_DIR", bundleDirectory},
        {"VERSION", VOLTARO_PROJECT_VERSION},
        {"APP_ID", VOLTARO_APP_ID},
        {"GIT_EXECUTABLE", VOLTARO_GIT_EXECUTABLE},
        {"GIT_SOURCE_DIR", VOLTARO_SOURCE_DIR},
        {"FALLBACK_BUILD_NUMBER", "0"},
        {"ICONV_EXECUTABLE", VOLTARO_ICONV},
    };
}

ProgramRun generate(const std::map<QString, QString>& settings, const QProcessEnvironment& environment) {
    QStringList arguments;
    // std::map iterates in name order, so the command line is the same on every run.
    for (const auto& [name, value] : settings)
        arguments << QStringLiteral("-D%1=%2").arg(name, value);
    // CMake only sees -D definitions that come before -P, so the script is named last.
    arguments << QStringLiteral("-P") << QStringLiteral(VOLTARO_BUNDLE_GENERATOR);
    return runProgram(QStringLiteral(VOLTARO_CMAKE_COMMAND), arguments, environment);
}

QProcessEnvironment withEpoch(QProcessEnvironment environment) {
    environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QString::number(kSourceDateEpoch));
    return environment;
}

// Every file below `directory`, by its path relative to it, with its bytes.
std::map<QString, QByteArray> filesBelow(const QString& directory) {
    std::map<QString, QByteArray> files;
    QDirIterator it(directory, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Unreadable files are left out; keys are relative paths, so bundles in different folders
        // compare equal.
        if (file.open(QIODevice::ReadOnly))
            files[QDir(directory).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

std::optional<PlistDictionary> dictionaryAt(const QString& directory, const QString& relativePath) {
    return dictionaryWithContentsOfFile((directory + QLatin1Char('/') + relativePath).toStdString());
}

std::string stringIn(const std::optional<PlistDictionary>& dictionary, std::string_view key) {
    if (!dictionary || dictionary->findString(key) == nullptr)
        return "(missing)";
    return *dictionary->findString(key);
}

std::optional<std::int64_t> integerIn(const std::optional<PlistDictionary>& dictionary,
                                      std::string_view key) {
    const PlistValue* value = dictionary ? dictionary->find(key) : nullptr;
    // Null dictionary or missing key gives nullopt; otherwise the result is whatever asInteger
    // returns.
    return value ? value->asInteger() : std::nullopt;
}

// The commit count of the source, or none when it is not a git checkout.
std::optional<int> commitCount() {
    const ProgramRun run = runProgram(QStringLiteral(VOLTARO_GIT_EXECUTABLE), {"rev-list", "--count", "HEAD"},
                               QProcessEnvironment::systemEnvironment(), QStringLiteral(VOLTARO_SOURCE_DIR));
    bool isNumber = false;
    // The output was simplified, so the trailing newline is gone before toInt parses it.
    const int count = run.output.toInt(&isNumber);
    if (run.exitCode != 0 || !isNumber)
        return std::nullopt;
    return count;
}

TEST(BundleFilesTest, TwoRunsWithTheSameSourceDateEpochWriteTheSameBytesWhereverTheyBuild) {
    QTemporaryDir first, second;
    const QString firstBundle = first.path() + QStringLiteral("/build/Voltaro.bundle");
    const QString secondBundle = second.path() + QStringLiteral("/elsewhere/deeper/Voltaro.bundle");
    ASSERT_EQ(generate(buildSettings(firstBundle), withEpoch(cleanEnvironment())).exitCode, 0);
    QProcessEnvironment otherUser = withEpoch(cleanEnvironment());
    // USER differs between the two runs; with SOURCE_DATE_EPOCH set, the build user must not
    // depend on it.
    otherUser.insert(QStringLiteral("USER"), QStringLiteral("someone-else"));
    ASSERT_EQ(generate(buildSettings(secondBundle), otherUser).exitCode, 0);

    const std::map<QString, QByteArray> files = filesBelow(firstBundle);
    // Compares every relative path and every byte together.
    EXPECT_TRUE(files == filesBelow(secondBundle));
    // Exactly the files that the build lists for installing.
    QStringList names;
    for (const auto& [name, bytes] : files)
        names << name;
    // The build passes the list as one bar-separated string; sorting it matches the map's name
    // order.
    QStringList listed = QStringLiteral(VOLTARO_BUNDLE_GENERATED_FILES).split(QLatin1Char('|'));
    listed.sort();
    EXPECT_EQ(names, listed);
}

TEST(BundleFilesTest, GeneratedFilesReadBackThroughThePropertyListReader) {
    QTemporaryDir directory;
    const QString bundleDirectory = directory.path();
    const ProgramRun run = generate(buildSettings(bundleDirectory), withEpoch(cleanEnvironment()));
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

    const std::optional<PlistDictionary> info = dictionaryAt(bundleDirectory, "Info.plist");
    ASSERT_TRUE(info);
    EXPECT_EQ(stringIn(info, "CFBundleExecutable"), "Voltaro");
    EXPECT_EQ(stringIn(info, "CFBundleIdentifier"), VOLTARO_APP_ID);
    // Both version keys carry the project version.
    EXPECT_EQ(stringIn(info, "CFBundleVersion"), VOLTARO_PROJECT_VERSION);
    EXPECT_EQ(stringIn(info, "CFBundleShortVersionString"), VOLTARO_PROJECT_VERSION);
    EXPECT_EQ(stringIn(info, "CFBundleDevelopmentRegion"), "en");
    EXPECT_EQ(stringIn(info, "CFBundleName"), "Voltaro");

    struct Localization {
        const char* folder;
        const char* copyrightEnd;
        QByteArray start; // the file's first bytes
    };
    const Localization localizations[] = {
        {"en.lproj", "All rights reserved.", QByteArray("/*")},
        {"de.lproj", "Alle Rechte vorbehalten.", QByteArray("\xff\xfe/\0", 4)}, // UTF-16 LE with a BOM
        {"fr.lproj", "Tous droits réservés.", QByteArray("/*")},
    };
    for (const Localization& localization : localizations) {
        SCOPED_TRACE(localization.folder);
        const QString path =
            QStringLiteral("Resources/%1/InfoPlist.strings").arg(QLatin1String(localization.folder));
        QFile file(bundleDirectory + QLatin1Char('/') + path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(localization.start));
        // The reader must parse the UTF-16 German file as well as the plain-text ones.
        const std::optional<PlistDictionary> strings = dictionaryAt(bundleDirectory, path);
        ASSERT_TRUE(strings);
        // Four keys per localization, each checked below.
        EXPECT_EQ(strings->size(), 4u);
        EXPECT_EQ(stringIn(strings, "CFBundleName"), "Voltaro");
        EXPECT_EQ(stringIn(strings, "CFBundleShortVersionString"), VOLTARO_PROJECT_VERSION);
        EXPECT_EQ(
            stringIn(strings, "CFBundleGetInfoString").rfind("Voltaro " VOLTARO_PROJECT_VERSION ", ", 0), 0u);
        const std::string copyright = stringIn(strings, "NSHumanReadableCopyright");
        EXPECT_TRUE(copyright.ends_with(localization.copyrightEnd)) << copyright;
    }

    const std::optional<PlistDictionary> build = dictionaryAt(bundleDirectory, "Resources/VeskVersionInfo");
    ASSERT_TRUE(build);
    EXPECT_EQ(stringIn(build, "productName"), "Voltaro");
    // "anonymous" because the epoch is set and no VOLTARO_BUILD_USER is given.
    EXPECT_EQ(stringIn(build, "buildUser"), "anonymous");
    // The source's commit count, or the fallback 0 outside a checkout.
    EXPECT_EQ(integerIn(build, "buildNumber"), commitCount().value_or(0));
    ASSERT_NE(build->find("buildDate"), nullptr);
    // The epoch read back as a date, counted from the reference instant.
    EXPECT_EQ(build->find("buildDate")->asDate(),
              PlistDate{double(kSourceDateEpoch - kReferenceDateUnixSeconds)});

    const std::optional<PlistDictionary> history =
        dictionaryAt(bundleDirectory, "Resources/VersionHistory.plist");
    ASSERT_TRUE(history);
    const PlistArray* entries = history->findArray("history");
    ASSERT_NE(entries, nullptr);
    ASSERT_FALSE(entries->empty());
    for (const PlistValue& entry : *entries) {
        // Each history entry must be a dictionary with a version, a date and at least one feature.
        ASSERT_NE(entry.asDictionary(), nullptr);
        EXPECT_NE(entry.asDictionary()->findString("version"), nullptr);
        EXPECT_NE(entry.asDictionary()->findString("date"), nullptr);
        ASSERT_NE(entry.asDictionary()->findArray("features"), nullptr);
        EXPECT_FALSE(entry.asDictionary()->findArray("features")->empty());
    }
    // Reads the bundle with English as the only preferred language.
    const DirectoryBundle bundle(bundleDirectory.toStdString(),
                                 [] { return std::vector<std::string>{"en"}; });
    const std::optional<StyledText> text = VersionHistory::getAttributedStringWithBundle(bundle);
    ASSERT_TRUE(text);
    // The first run is the newest entry's heading, ending in a carriage return.
    EXPECT_EQ(text->runs.front().text, "Version " VOLTARO_PROJECT_VERSION "\r");
    // Two runs per history entry, so no entry is skipped or merged.
    EXPECT_EQ(text->runs.size(), 2 * entries->size());
}

TEST(BundleFilesTest, BuildUserAndNumberFollowTheirSettings) {
    // An empty folder, used as a source folder that is not a git checkout.
    QTemporaryDir notACheckout;
    struct Case {
        const char* name;
        std::map<QString, QString> environment;
        const char* user;
        bool fromCheckout;
    };
    // Without SOURCE_DATE_EPOCH the user comes from USER, then LOGNAME; with it, the user is
    // "anonymous" unless VOLTARO_BUILD_USER is set.
    const Case cases[] = {
        {"reproducible", {{"SOURCE_DATE_EPOCH", "1765540000"}, {"USER", "tester"}}, "anonymous", true},
        {"user given",
         {{"SOURCE_DATE_EPOCH", "1765540000"}, {"VOLTARO_BUILD_USER", "Vesk build"}},
         "Vesk build",
         true},
        {"everyday build", {{"USER", "tester"}}, "tester", true},
        {"everyday build without USER", {{"LOGNAME", "logged-in"}}, "logged-in", true},
        {"no git checkout", {{"USER", "tester"}}, "tester", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir directory;
        std::map<QString, QString> settings = buildSettings(directory.path());
        // A non-zero fallback: inside a checkout the commit count must win over it, outside one it
        // must be used.
        settings["FALLBACK_BUILD_NUMBER"] = QStringLiteral("4242");
        if (!c.fromCheckout)
            settings["GIT_SOURCE_DIR"] = notACheckout.path();
        QProcessEnvironment environment = cleanEnvironment();
        for (const auto& [name, value] : c.environment)
            environment.insert(name, value);
        ASSERT_EQ(generate(settings, environment).exitCode, 0);

        const std::optional<PlistDictionary> build =
            dictionaryAt(directory.path(), "Resources/VeskVersionInfo");
        EXPECT_EQ(stringIn(build, "buildUser"), c.user);
        EXPECT_EQ(integerIn(build, "buildNumber"), c.fromCheckout ? commitCount().value_or(4242) : 4242);
    }
}

TEST(BundleFilesTest, BuildInformationIsRemadeWhenTheCommitMovesAndKeptOtherwise) {
    const QString git = QStringLiteral(VOLTARO_GIT_EXECUTABLE);
    if (git.isEmpty())
        GTEST_SKIP() << "git is not installed";
    QTemporaryDir repository, output;
    const QProcessEnvironment environment = cleanEnvironment();
    const auto commit = [&] {
        // Empty commits with the identity given on the command line, so no git configuration is
        // needed.
        return runProgram(git,
                          {"-c", "user.name=Test", "-c", "user.email=test@example.org", "commit",
                           "--allow-empty", "--quiet", "-m", "change"},
                          environment, repository.path())
            .exitCode;
    };
    ASSERT_EQ(runProgram(git, {"init", "--quiet"}, environment, repository.path()).exitCode, 0);
    ASSERT_EQ(commit(), 0);

    std::map<QString, QString> settings = buildSettings(output.path());
    settings["GIT_SOURCE_DIR"] = repository.path();
    // The generator gets a state file here, and the rebuild checks below depend on it.
    settings["STATE_FILE"] = output.path() + QStringLiteral("/state");
    const QString versionInfo = output.path() + QStringLiteral("/Resources/VeskVersionInfo");
    ASSERT_EQ(generate(settings, environment).exitCode, 0);
    // One commit so far, so the build number is 1.
    EXPECT_EQ(integerIn(dictionaryAt(output.path(), "Resources/VeskVersionInfo"), "buildNumber"), 1);

    // A rebuild on the same commit leaves the file alone (and so its build date).
    QFile marked(versionInfo);
    ASSERT_TRUE(marked.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A marker: if the generator rewrote the file, the marker would be gone.
    marked.write("left alone");
    marked.close();
    ASSERT_EQ(generate(settings, environment).exitCode, 0);
    ASSERT_TRUE(marked.open(QIODevice::ReadOnly));
    EXPECT_EQ(marked.readAll(), QByteArray("left alone"));
    marked.close();

    ASSERT_EQ(commit(), 0);
    // A second commit moves HEAD, so the file is written again with build number 2.
    ASSERT_EQ(generate(settings, environment).exitCode, 0);
    EXPECT_EQ(integerIn(dictionaryAt(output.path(), "Resources/VeskVersionInfo"), "buildNumber"), 2);
}

TEST(BundleFilesTest, AHistoryOrSettingThatDoesNotFitStopsTheBuildAndSaysWhy) {
    // A valid entry, used where the fault must lie outside the history itself.
    const char* const kEntry = R"({"version": "1.0.0", "date": "2026-12-12", "features": ["Works"]})";
    struct Case {
        const char* name;
        QString history; // the history file's text; empty: the shipped one
        std::map<QString, QString> settings;
        std::map<QString, QString> environment;
        const char* says;
    };
    const auto historyOf = [](const QString& entries) {
        return QStringLiteral(R"({"history": [%1]})").arg(entries);
    };
    // In the first case the shipped history stays, but VERSION becomes 9.9.9, so its newest entry
    // no longer matches.
    const Case cases[] = {
        {"newest version is not the project's",
         QString(),
         {{"VERSION", "9.9.9"}},
         {},
         "the newest entry is " VOLTARO_PROJECT_VERSION ", but the project's version is 9.9.9"},
        {"history empty", historyOf(""), {}, {}, "the history has no entries"},
        {"history not an array", QStringLiteral(R"({"history": {}})"), {}, {}, "needs a \"history\" array"},
        {"not JSON", QStringLiteral("history: 1.0.0"), {}, {}, "needs a \"history\" array"},
        {"no features",
         historyOf(R"({"version": "1.0.0", "date": "2026-12-12"})"),
         {},
         {},
         "needs a \"features\" array"},
        {"empty features",
         historyOf(R"({"version": "1.0.0", "date": "2026-12-12", "features": []})"),
         {},
         {},
         "1.0.0 lists no features"},
        {"feature of two lines",
         historyOf(R"({"version": "1.0.0", "date": "2026-12-12", "features": ["a\nb"]})"),
         {},
         {},
         "must be one line of text"},
        {"date not a day",
         historyOf(R"({"version": "1.0.0", "date": "12/12/2026", "features": ["a"]})"),
         {},
         {},
         "is not YYYY-MM-DD"},
        {"newest first",
         historyOf(QString::fromLatin1(kEntry) +
                   R"(, {"version": "0.9", "date": "2026-01-01", "features": ["a"]})"),
         {},
         {},
         "before the entry above it"},
        {"version not text",
         historyOf(R"({"version": 1, "date": "2026-12-12", "features": ["a"]})"),
         {},
         {},
         "must be a string"},
        {"epoch not a number",
         historyOf(kEntry),
         {},
         {{"SOURCE_DATE_EPOCH", "yesterday"}},
         "SOURCE_DATE_EPOCH"},
        {"build number not a number",
         historyOf(kEntry),
         {{"FALLBACK_BUILD_NUMBER", "12a"}},
         {},
         "VOLTARO_BUILD_NUMBER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir directory;
        std::map<QString, QString> settings =
            buildSettings(directory.path() + QStringLiteral("/Voltaro.bundle"));
        // A custom history comes with VERSION 1.0.0 to match its entries, so the intended fault is
        // the only one.
        if (!c.history.isEmpty()) {
            QFile history(directory.path() + QStringLiteral("/history.json"));
            ASSERT_TRUE(history.open(QIODevice::WriteOnly));
            history.write(c.history.toUtf8());
            history.close();
            settings["HISTORY_FILE"] = history.fileName();
            settings["VERSION"] = QStringLiteral("1.0.0");
        }
        // Applied after the history settings so a case can override them.
        for (const auto& [name, value] : c.settings)
            settings[name] = value;
        QProcessEnvironment environment = cleanEnvironment();
        for (const auto& [name, value] : c.environment)
            environment.insert(name, value);

        const ProgramRun run = generate(settings, environment);
        EXPECT_NE(run.exitCode, 0);
        // Each case must fail and name its problem; the output's white space was folded, so
        // messages spread over several lines still match.
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(c.says))) << run.output.toStdString();
    }
}

} // namespace
} // namespace voltaro
