#include "QtCommandLine.h"

#include "about/BuildLine.h"
#include "bundle/InfoDictionary.h"
#include "support/Translation.h"
#include "bundle/VeskVersioning.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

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
const char* const kQtFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

QCommandLineOption hiddenOption(const char* name, const QString& valueName) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setValueName(valueName);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

QString programNameOf(const char* argv0) {
    const QString name = argv0 ? QFileInfo(QString::fromLocal8Bit(argv0)).fileName() : QString();
    return name.isEmpty() ? QStringLiteral("voltaro") : name;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

CommandLineRequest parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are written with one dash ("-platform xcb"); ours have both forms.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtOptionsWithValue)
        parser.addOption(hiddenOption(name, QStringLiteral("value")));
    for (const char* name : kQtFlags)
        parser.addOption(hiddenOption(name, QString()));

    if (!parser.parse(arguments))
        return {CommandLineRequest::Action::Reject, parser.errorText()};
    if (!parser.positionalArguments().isEmpty())
        return {CommandLineRequest::Action::Reject,
                QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst())};
    if (parser.isSet(help))
        return {CommandLineRequest::Action::ShowHelp, {}};
    if (parser.isSet(version))
        return {CommandLineRequest::Action::ShowVersion, {}};
    return {};
}

QString commandLineHelp(const QString& programName) {
    // The help is printed before the application object exists: its texts are translated
    // through support's translator, which the program sets up first.
    const auto text = [](const TranslatableText& english) {
        return QString::fromStdString(translatedText(english));
    };
    //: %1: the program's name, as it was started.
    const QString usage = text(VOLTARO_TRANSLATABLE("CommandLine", "Usage: %1 [options]")).arg(programName);
    const QString purpose = text(VOLTARO_TRANSLATABLE(
        "CommandLine", "Shows the battery's charge in the window and tray icon and logs every power event."));
    const QString options = text(VOLTARO_TRANSLATABLE("CommandLine", "Options:"));
    const QString help = text(VOLTARO_TRANSLATABLE("CommandLine", "Show this help and exit."));
    const QString version = text(VOLTARO_TRANSLATABLE("CommandLine", "Show the version and build and exit."));
    //: "status" is a command name and stays as it is.
    const QString status = text(VOLTARO_TRANSLATABLE(
        "CommandLine", "Print the battery's readings for a status bar (voltaro status --help)."));
    const QString qtOptions = text(VOLTARO_TRANSLATABLE(
        "CommandLine",
        "Qt's standard options (-platform, -style, -session and others) are passed on to Qt."));
    return usage + QLatin1Char('\n') + purpose + QStringLiteral("\n\n") + options +
           QStringLiteral("\n  -h, --help     ") + help + QStringLiteral("\n  -v, --version  ") + version +
           QStringLiteral("\n  status         ") + status + QStringLiteral("\n\n") + qtOptions + QLatin1Char('\n');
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
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString programName = programNameOf(argc > 0 ? argv[0] : nullptr);

    const CommandLineRequest request = parseCommandLine(arguments);
    switch (request.action) {
    case CommandLineRequest::Action::Run:
        return std::nullopt;
    case CommandLineRequest::Action::ShowHelp:
        print(stdout, commandLineHelp(programName));
        return 0;
    case CommandLineRequest::Action::ShowVersion:
        print(stdout, version());
        return 0;
    case CommandLineRequest::Action::Reject:
        print(stderr, QStringLiteral("%1: %2 Try '%1 --help'.\n").arg(programName, request.error));
        return 2;
    }
    return std::nullopt;
}

} // namespace voltaro
