// The command line is read before any application object exists: these tests make none.

#include "CommandLine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voltaro {
namespace {

using Action = CommandLineRequest::Action;

// One parse scenario: the arguments, the expected action and the expected error text, which is
// empty when there is none.
struct Case {
    std::vector<const char*> arguments; // after the program's path
    Action action;
    const char* error = "";
};

// Puts a program path first, as argv[0] would be, so parseCommandLine sees the layout of a real
// launch.
CommandLineRequest parse(const std::vector<const char*>& arguments) {
    QStringList list{QStringLiteral("/usr/bin/voltaro")};
    for (const char* argument : arguments)
        list << QString::fromUtf8(argument);
    return parseCommandLine(list);
}

// Help outranks version. An unknown option or a stray argument rejects the whole line, even after
// a valid option, and the error quotes the option without its dashes.
TEST(CommandLineTest, TellsRunHelpVersionAndWrongArgumentsApart) {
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
    };
    for (const Case& c : cases) {
        std::string name;
        for (const char* argument : c.arguments)
            name += std::string(argument) + ' ';
        // Labels each failing check with the joined arguments of its case.
        SCOPED_TRACE(name);
        const CommandLineRequest request = parse(c.arguments);
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.error.toStdString(), c.error);
    }
    // Checks that none of the parses above left an application instance behind.
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

// Qt options with values pass whether the value is separate or joined with '=', and with one or
// two dashes; each line still yields Run.
TEST(CommandLineTest, LetsQtsOwnOptionsThrough) {
    // A session manager restarts the program with -session; -platform and -style are common.
    const std::vector<std::vector<const char*>> cases = {
        {"-session", "1234abcd"},
        {"-platform", "offscreen"},
        {"--platform", "wayland"},
        {"-style=Fusion"},
        {"-reverse"},
        {"-display", ":1", "-name", "battery"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front());
        EXPECT_EQ(parse(arguments).action, Action::Run);
    }
}

// Only the start of the usage line and the two option spellings are fixed, so the rest of the help
// text may change.
TEST(CommandLineTest, HelpNamesTheProgramAndItsOptions) {
    const QString help = commandLineHelp(QStringLiteral("voltaro"));
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: voltaro [options]\n")));
    EXPECT_TRUE(help.contains(QStringLiteral("-h, --help")));
    EXPECT_TRUE(help.contains(QStringLiteral("-v, --version")));
}

// The build line is optional: with an empty QString, the text ends after the name and version line
// and keeps its newline.
TEST(CommandLineTest, VersionTextHasTheNameLineAndTheBuildLine) {
    EXPECT_EQ(versionText(QStringLiteral("Voltaro"), QStringLiteral("1.0.0"),
                          QStringLiteral("Build 7 [2026-12-12]")),
              QStringLiteral("Voltaro 1.0.0\nBuild 7 [2026-12-12]\n"));
    EXPECT_EQ(versionText(QStringLiteral("Voltaro"), QStringLiteral("1.0.0"), QString()),
              QStringLiteral("Voltaro 1.0.0\n"));
}

} // namespace
} // namespace voltaro
