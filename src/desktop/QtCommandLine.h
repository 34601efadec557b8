#pragma once

#include "bundle/ApplicationBundle.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace voltaro {

// What the command line asks for. It is read before the application object exists, so that
// --help, --version and a wrong argument need no display and touch no file.
struct CommandLineRequest {
    enum class Action { Run, ShowHelp, ShowVersion, Reject, ExportHistory };
    Action action = Action::Run;
    QString error; // for Reject: what is wrong, one sentence
    // For ExportHistory: the samples with exportFrom <= time < exportTo, in seconds since 1970.
    std::int64_t exportFrom = 0;
    std::int64_t exportTo = 0;
};

// Reads the arguments (the first one is the program's path). Qt's own options (-platform,
// -style, -session, ...) are let through for the application object to take. A wrong argument
// wins over --help and --version, and --help over --version.
CommandLineRequest parseCommandLine(const QStringList& arguments);

// The text --help prints.
QString commandLineHelp(const QString& programName);

// The text --version prints: the bundle's name and short version ("Voltaro 1.0.0") and, when
// it holds build information, the build line as the About window shows it ("Build 42 [date]").
// Without a bundle, the name and version the program was built with.
QString versionText(const ApplicationBundle* bundle);

// Acts on the command line in `argv`: prints the help, the version or the kept history as CSV
// on standard output, or one line on standard error for a wrong argument, and answers the exit
// status (0, or 2 for a wrong argument). Answers nothing when Voltaro is to start. `version` gives the --version text.
std::optional<int> handleCommandLine(int argc, const char* const* argv, QString (*version)());

} // namespace voltaro
