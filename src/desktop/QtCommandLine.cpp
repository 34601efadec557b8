/*
 * Reads the command line with QCommandLineParser before the application object exists and
 * classifies it into one CommandLineRequest; handleCommandLine then prints help, version or CSV
 * history, or an error, and gives the exit status. Qt's own options are registered but hidden, so
 * the parser neither refuses nor lists them and the application object later reads them from argv.
 * The help text is built from translated strings, and the version text from the bundle's
 * information.
 */
#include "QtCommandLine.h"

#include "about/BuildLine.h"
#include "bundle/InfoDictionary.h"
#include "support/Translation.h"
#include "bundle/VeskVersioning.h"
#include "history/HistoryExport.h"
#include "history/HistoryStore.h"
#include "system/Console.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <limits>

namespace voltaro {

namespace {

// The options QGuiApplication, QApplication and the X11 platform take from the command line.
// A session manager restarts a program with "-session <id>", so these must never be refused.
const char* const kQtOptionsWithValue[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "session",
    "display",
    "name",
    "style",
    "stylesheet",
    "qmljsdebugger",
};
// Qt options that take no value.
const char* const kQtFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

// An empty value name makes the option a flag; a non-empty one makes it consume the next argument.
QCommandLineOption hiddenOption(const char* name, const QString& valueName) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setValueName(valueName);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

QString programNameOf(const char* argv0) {
    // Only the last path component is kept; a null or empty argv[0] gives "voltaro".
    const QString name = argv0 ? QFileInfo(QString::fromLocal8Bit(argv0)).fileName() : QString();
    return name.isEmpty() ? QStringLiteral("voltaro") : name;
}

void print(std::FILE* stream, const QString& text) {
    // The text is converted to the local 8-bit encoding and flushed, so it is written out before
    // the process returns its status.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// --export-history with its span: from the start of the --since day to the end of the
// --until day, both in UTC as the exported times are.
CommandLineRequest exportRequest(const QCommandLineParser& parser, const QCommandLineOption& since,
                                 const QCommandLineOption& until) {
    // Defaults cover all history: from 0 up to the largest int64, so leaving out --since or
    // --until leaves that end open.
    CommandLineRequest request{CommandLineRequest::Action::ExportHistory, {}, 0,
                               std::numeric_limits<std::int64_t>::max()};
    for (const QCommandLineOption* option : {&since, &until}) {
        if (!parser.isSet(*option))
            continue;
        const QString text = parser.value(*option);
        const std::optional<std::int64_t> day = parseExportDay(text.toStdString());
        if (!day)
            return {CommandLineRequest::Action::Reject,
                    QStringLiteral("Invalid date '%1' for --%2: use YYYY-MM-DD.").arg(text, option->names().constFirst())};
        if (option == &since)
            request.exportFrom = *day;
        else
            request.exportTo = *day + 86400;
    }
    return request;
}

// Writes the kept history as CSV to standard output; 0, or 1 when standard output failed.
int exportHistory(const CommandLineRequest& request) {
    StandardErrorConsole console;
    const HistoryStore store(HistoryStore::defaultFolder(), console);
    // Each CSV piece is written to stdout as it comes, not collected first.
    exportHistoryCsv(store, request.exportFrom, request.exportTo,
                     [](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), stdout); });
    // Status 1 also when an earlier fwrite failed: ferror keeps the stream's error flag until
    // cleared.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

} // namespace

CommandLineRequest parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are written with one dash ("-platform xcb"); ours have both forms.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption exportHistory(QStringLiteral("export-history"));
    const QCommandLineOption since(QStringLiteral("since"), QString(), QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption until(QStringLiteral("until"), QString(), QStringLiteral("YYYY-MM-DD"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(exportHistory);
    parser.addOption(since);
    parser.addOption(until);
    // Registered only so that parse() accepts them; their values are never read here.
    for (const char* name : kQtOptionsWithValue)
        parser.addOption(hiddenOption(name, QStringLiteral("value")));
    for (const char* name : kQtFlags)
        parser.addOption(hiddenOption(name, QString()));

    // An unknown option or a missing value stops here with Qt's own message, before --help is
    // looked at.
    if (!parser.parse(arguments))
        return {CommandLineRequest::Action::Reject, parser.errorText()};
    if (!parser.positionalArguments().isEmpty())
        return {CommandLineRequest::Action::Reject,
                QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst())};
    // Checked in this order, so "--help --version" shows the help and "--version --export-history"
    // shows the version.
    if (parser.isSet(help))
        return {CommandLineRequest::Action::ShowHelp, {}};
    if (parser.isSet(version))
        return {CommandLineRequest::Action::ShowVersion, {}};
    if (parser.isSet(exportHistory))
        return exportRequest(parser, since, until);
    // --since or --until alone is refused rather than ignored.
    if (parser.isSet(since) || parser.isSet(until))
        return {CommandLineRequest::Action::Reject, QStringLiteral("--since and --until go with --export-history.")};
    // Only Qt options, e.g. "-platform xcb", remain: Action::Run.
    return {};
}

QString commandLineHelp(const QString& programName) {
    // The help is printed before the application object exists: its texts are translated
    // through support's translator, which the program sets up first.
    const auto text = [](const TranslatableText& english) {
        // The English text is looked up through support's translator, not Qt's, which does not
        // exist yet.
        return QString::fromStdString(translatedText(english));
    };
    //: %1: the program's name, as it was started.
    const QString usage = text(VOLTARO_TRANSLATABLE("CommandLine", "Usage: %1 [options]")).arg(programName);
    const QString purpose = text(VOLTARO_TRANSLATABLE(
        "CommandLine", "Shows the battery's charge in the window and tray icon and logs every power event."));
    const QString options = text(VOLTARO_TRANSLATABLE("CommandLine", "Options:"));
    const QString help = text(VOLTARO_TRANSLATABLE("CommandLine", "Show this help and exit."));
    const QString version = text(VOLTARO_TRANSLATABLE("CommandLine", "Show the version and build and exit."));
    const QString exportHistory = text(VOLTARO_TRANSLATABLE(
        "CommandLine", "Write the kept battery history as CSV to standard output and exit."));
    const QString span = text(VOLTARO_TRANSLATABLE(
        "CommandLine", "Only the samples from, or up to and including, that day (UTC)."));
    //: "status" is a command name and stays as it is.
    const QString status = text(VOLTARO_TRANSLATABLE(
        "CommandLine", "Print the battery's readings for a status bar (voltaro status --help)."));
    const QString qtOptions = text(VOLTARO_TRANSLATABLE(
        "CommandLine",
        "Qt's standard options (-platform, -style, -session and others) are passed on to Qt."));
    // Option names are padded to 17 characters ("  -h, --help     "), so every description starts
    // in the same column.
    return usage + QLatin1Char('\n') + purpose + QStringLiteral("\n\n") + options +
           QStringLiteral("\n  -h, --help     ") + help + QStringLiteral("\n  -v, --version  ") + version +
           QStringLiteral("\n  --export-history [--since YYYY-MM-DD] [--until YYYY-MM-DD]\n                 ") +
           exportHistory + QStringLiteral("\n                 ") + span + QStringLiteral("\n  status         ") +
           status + QStringLiteral("\n\n") + qtOptions + QLatin1Char('\n');
}

QString versionText(const ApplicationBundle* bundle) {
    // Read here and dropped with the answer: --version is all this process does.
    const InfoDictionary info = bundle ? InfoDictionary(*bundle) : InfoDictionary();
    const VeskVersioning versioning = bundle ? VeskVersioning(*bundle) : VeskVersioning();
    const QString name = QString::fromStdString(textForm(info.localizedName()));
    const QString version = QString::fromStdString(textForm(info.localizedShortVersionString()));
    QString text = (name.isEmpty() ? QStringLiteral("Voltaro") : name) + QLatin1Char(' ') +
                   (version.isEmpty() ? QStringLiteral(VOLTARO_VERSION) : version) + QLatin1Char('\n');
    if (versioning.available())
        text += QString::fromStdString(buildLine(versioning.buildNumber(), versioning.buildDate())) +
                QLatin1Char('\n');
    return text;
}

std::optional<int> handleCommandLine(int argc, const char* const* argv, QString (*version)()) {
    // A start without arguments (the menu, autostart) goes straight on: the parser's code is
    // then never paged in by the program that stays running.
    if (argc <= 1)
        return std::nullopt;
    QStringList arguments;
    // argv[0] is included: the parser takes the first argument as the program's path.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString programName = programNameOf(argc > 0 ? argv[0] : nullptr);

    const CommandLineRequest request = parseCommandLine(arguments);
    switch (request.action) {
    // Reached for Qt options only, e.g. "voltaro -platform xcb": the program starts.
    case CommandLineRequest::Action::Run:
        return std::nullopt;
    case CommandLineRequest::Action::ShowHelp:
        print(stdout, commandLineHelp(programName));
        return 0;
    case CommandLineRequest::Action::ShowVersion:
        print(stdout, version());
        return 0;
    case CommandLineRequest::Action::ExportHistory:
        return exportHistory(request);
    case CommandLineRequest::Action::Reject:
        // E.g. "voltaro: Unexpected argument 'foo'. Try 'voltaro --help'." on stderr, with status
        // 2.
        print(stderr, QStringLiteral("%1: %2 Try '%1 --help'.\n").arg(programName, request.error));
        return 2;
    }
    // Only reached for a value outside the enum.
    return std::nullopt;
}

} // namespace voltaro
