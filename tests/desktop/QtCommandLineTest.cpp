// The command line is read before any application object exists: these tests make none.

#include "desktop/QtCommandLine.h"

#include "desktop/QtBundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace voltaro {
namespace {

using Action = CommandLineRequest::Action;

// One parsing case; error defaults to the empty text, which is what an accepted command line must
// report.
struct Case {
    std::vector<const char*> arguments; // after the program's path
    Action action;
    const char* error = "";
};

// Puts a program path first, as argv has it, so parseCommandLine treats only the listed words as
// arguments.
CommandLineRequest parse(const std::vector<const char*>& arguments) {
    QStringList list{QStringLiteral("/usr/bin/voltaro")};
    for (const char* argument : arguments)
        list << QString::fromUtf8(argument);
    return parseCommandLine(list);
}

TEST(QtCommandLineTest, TellsRunHelpVersionAndWrongArgumentsApart) {
    // The cases fix the precedence: --help beats --version, yet an unknown option is rejected even
    // after --version; a bare word, a value on a flag that takes none and -style without its value
    // are rejected too. --since and --until are only accepted alongside --export-history, and
    // their dates must be real days written YYYY-MM-DD, so a day missing from its month and a
    // dotted date both fail.
    const Case cases[] = {
        {{}, Action::Run},
        {{"--help"}, Action::ShowHelp},
        {{"-h"}, Action::ShowHelp},
        {{"-?"}, Action::ShowHelp},
        {{"--version"}, Action::ShowVersion},
        {{"-v"}, Action::ShowVersion},
        {{"--help", "--version"}, Action::ShowHelp},
        {{"--bogus"}, Action::Reject, "Unknown option 'bogus'."},
        {{"-x"}, Action::Reject, "Unknown option 'x'."},
        {{"--version", "--bogus"}, Action::Reject, "Unknown option 'bogus'."},
        {{"log.txt"}, Action::Reject, "Unexpected argument 'log.txt'."},
        {{"--version=2"}, Action::Reject, "Unexpected value after '--version'."},
        {{"-style"}, Action::Reject, "Missing value after '-style'."},
        {{"--export-history"}, Action::ExportHistory},
        {{"--export-history", "--since", "2026-02-30"}, Action::Reject,
         "Invalid date '2026-02-30' for --since: use YYYY-MM-DD."},
        {{"--export-history", "--until=13.12.2026"}, Action::Reject,
         "Invalid date '13.12.2026' for --until: use YYYY-MM-DD."},
        {{"--export-history", "--since"}, Action::Reject, "Missing value after '--since'."},
        {{"--since", "2026-12-01"}, Action::Reject, "--since and --until go with --export-history."},
    };
    for (const Case& c : cases) {
        // The arguments joined by spaces label each case in a failure message.
        std::string name;
        for (const char* argument : c.arguments)
            name += std::string(argument) + ' ';
        SCOPED_TRACE(name);
        const CommandLineRequest request = parse(c.arguments);
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.error.toStdString(), c.error);
    }
    // Parsing must not create an application object as a side effect.
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST(QtCommandLineTest, TheExportedSpanRunsFromTheStartOfTheFirstDayToTheEndOfTheLast) {
    // from and to are Unix seconds: without --since the span starts at 0, without --until it ends
    // at the largest int64. 1796083200 is 20788 × 86400, the midnight UTC that starts the given
    // day, and to adds 86400 so the last day is included whole. The last case, twelve days later,
    // is 20800 × 86400 = 1797120000 and shows that the options may come in any order and in
    // --name=value form.
    const struct {
        std::vector<const char*> arguments;
        std::int64_t from;
        std::int64_t to;
    } cases[] = {
        {{"--export-history"}, 0, std::numeric_limits<std::int64_t>::max()},
        {{"--export-history", "--since", "2026-12-01"}, 1796083200, std::numeric_limits<std::int64_t>::max()},
        {{"--export-history", "--until", "2026-12-01"}, 0, 1796083200 + 86400},
        {{"--until=2026-12-13", "--since=2026-12-13", "--export-history"}, 1797120000, 1797120000 + 86400},
    };
    for (const auto& c : cases) {
        const CommandLineRequest request = parse(c.arguments);
        EXPECT_EQ(request.action, Action::ExportHistory);
        EXPECT_EQ(request.exportFrom, c.from);
        EXPECT_EQ(request.exportTo, c.to);
    }
}

TEST(QtCommandLineTest, LetsQtsOwnOptionsThrough) {
    // A session manager restarts the program with -session; -platform and -style are common.
    const std::vector<std::vector<const char*>> cases = {
        {"-session", "1234abcd"},
        {"-platform", "offscreen"},
        {"--platform", "wayland"},
        {"-style=Fusion"},
        {"-reverse"},
        {"-display", ":1", "-name", "battery"},
    };
    // Each list must parse to Run, so values such as 1234abcd and :1 must be taken with their
    // options instead of being rejected as unexpected arguments.
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front());
        EXPECT_EQ(parse(arguments).action, Action::Run);
    }
}

TEST(QtCommandLineTest, HelpNamesTheProgramAndItsOptions) {
    // Only fragments are checked, so the help text may change around them; the program name given
    // here must appear in the usage line.
    const QString help = commandLineHelp(QStringLiteral("voltaro"));
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: voltaro [options]\n")));
    EXPECT_TRUE(help.contains(QStringLiteral("-h, --help")));
    EXPECT_TRUE(help.contains(QStringLiteral("-v, --version")));
    EXPECT_TRUE(help.contains(QStringLiteral("--export-history [--since YYYY-MM-DD] [--until YYYY-MM-DD]")));
    EXPECT_TRUE(help.contains(QStringLiteral("  status  "))) << "the status bars' command";
}

// A bundle folder with the given Info.plist keys and, when `buildInformation` is not empty,
// that VeskVersionInfo dictionary.
class BundleFixture {
public:
    // Creates Resources first because the build information file lives inside it; with an empty
    // buildInformation the bundle has no such file at all.
    BundleFixture(const QString& infoKeys, const QString& buildInformation) {
        QDir(m_folder.path()).mkpath(QStringLiteral("Resources"));
        write(QStringLiteral("Info.plist"), infoKeys);
        if (!buildInformation.isEmpty())
            write(QStringLiteral("Resources/VeskVersionInfo"), buildInformation);
    }
    QtBundle bundle() const { return QtBundle(m_folder.path()); }

private:
    // Each file is a UTF-8 XML property list whose root dict holds the given body verbatim.
    // ASSERT_TRUE here ends only this function, not the test, when the file cannot be opened.
    void write(const QString& name, const QString& dictionaryBody) {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                                  "<dict>%1</dict>\n</plist>\n")
                       .arg(dictionaryBody)
                       .toUtf8());
    }
    // The folder and its files are removed when the fixture is destroyed, so a bundle from
    // bundle() is only usable while the fixture lives.
    QTemporaryDir m_folder;
};

TEST(QtCommandLineTest, VersionTextIsTheBundlesNameVersionAndBuildLine) {
    const BundleFixture built(
        QStringLiteral("<key>CFBundleName</key><string>Volt</string>"
                       "<key>CFBundleShortVersionString</key><string>9.9</string>"),
        QStringLiteral(
            "<key>buildNumber</key><integer>-7</integer><key>buildDate</key><string>yesterday</string>"));
    const QtBundle builtBundle = built.bundle();
    // The build number is printed as given, even when negative, and the text between the brackets
    // is not checked as a date.
    EXPECT_EQ(versionText(&builtBundle), QStringLiteral("Volt 9.9\nBuild -7 [yesterday]\n"));

    // Without build information the About window keeps its own text: no build line here.
    const BundleFixture unbuilt(QStringLiteral("<key>CFBundleName</key><string>Volt</string>"
                                               "<key>CFBundleShortVersionString</key><string>9.9</string>"),
                                QString());
    const QtBundle unbuiltBundle = unbuilt.bundle();
    EXPECT_EQ(versionText(&unbuiltBundle), QStringLiteral("Volt 9.9\n"));
}

TEST(QtCommandLineTest, VersionTextOfTheBuiltBundleCarriesItsBuildNumberAndDate) {
    const QtBundle bundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR));
    const QString text = versionText(&bundle);
    // The built bundle's date must carry seconds and a numeric timezone offset, and the text must
    // end with exactly one newline.
    const QRegularExpression shape(QStringLiteral(
        "^Voltaro " VOLTARO_VERSION "\n"
        "Build [0-9]+ \\[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [+-][0-9]{4}\\]\n$"));
    EXPECT_TRUE(shape.match(text).hasMatch()) << text.toStdString();
}

TEST(QtCommandLineTest, VersionTextWithoutABundleNamesTheBuiltVersion) {
    // With no bundle, the name and version come from the compiled-in VOLTARO_VERSION and no build
    // line is added.
    EXPECT_EQ(versionText(nullptr), QStringLiteral("Voltaro " VOLTARO_VERSION "\n"));
}

} // namespace
} // namespace voltaro
