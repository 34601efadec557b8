#include "WebUpdate.h"

#include "support/TextTemplate.h"
#include "support/Translation.h"

namespace voltaro {

namespace {

// What a "%@" placeholder shows for a dictionary entry that may be missing.
std::string describe(const PlistValue* value) {
    return value ? textForm(*value) : "(null)";
}

// The document's texts are shown and logged only this far: a version of a megabyte would
// take the alert a minute to lay out and fill the screen.
constexpr std::size_t kLongestVersionShown = 64;
constexpr std::size_t kLongestAddressLogged = 256;

// `text` (UTF-8) cut after `maximum` characters, with an ellipsis to show the cut.
std::string shortened(std::string text, std::size_t maximum) {
    std::size_t characters = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const bool startsACharacter = (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80;
        if (startsACharacter && characters++ == maximum) {
            text.resize(index);
            return text + "\u2026";
        }
    }
    return text;
}

// The alerts' texts. %1: the program's name; %2: the version offered.
constexpr TranslatableText kUpToDateTitle =
    VOLTARO_TRANSLATABLE("WebUpdate", "Your %1 application is up-to-date!");
constexpr TranslatableText kUpToDateMessage =
    VOLTARO_TRANSLATABLE("WebUpdate", "There is no new version available.");
constexpr TranslatableText kNewVersionTitle =
    VOLTARO_TRANSLATABLE("WebUpdate", "A new version of %1 is available!");
constexpr TranslatableText kNewVersionMessage =
    VOLTARO_TRANSLATABLE("WebUpdate", "Do you want to download %1 %2 now?");
constexpr TranslatableText kYesButton = VOLTARO_TRANSLATABLE("WebUpdate", "Yes");
constexpr TranslatableText kLaterButton = VOLTARO_TRANSLATABLE("WebUpdate", "Later");

bool isWebAddress(const ParsedURL& url) {
    return url.scheme() == "http" || url.scheme() == "https";
}

} // namespace

bool WebUpdate::checkForNewVersion(bool quiet) {
    if (m_checking)
        return false;
    m_checking = true;
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clearOnExit{m_checking};

    // The dictionary itself, not InfoDictionary's answers: a missing key shows as "(null)".
    const std::optional<PlistDictionary>& info = m_program.infoDictionary().dictionary();
    if (!info)
        return false;
    const PlistValue* executable = info->find("CFBundleExecutable");
    const PlistValue* runningVersion = info->find("CFBundleVersion");
    m_services.console.log("Web update: updating " + describe(executable) + " (" + describe(runningVersion) +
                           ")");

    const std::string* executableName = executable ? executable->asString() : nullptr;
    const std::optional<std::string> fileName =
        executableName ? URLString(*executableName + ".xml") : std::nullopt;
    if (!fileName)
        return false;
    const std::string address = m_program.updateBaseAddress() + *fileName;
    m_services.console.log("Web update: getting \"" + address + "\"...");

    const std::optional<ParsedURL> url = URL(address);
    if (!url)
        return false;
    const std::optional<PlistDictionary> document = m_services.loader.dictionaryWithContentsOfURL(*url);
    if (!document)
        return false;
    m_services.console.log("Web update: success!");

    // Only two strings can be equal: a missing or non-string version on either side is a
    // different version.
    const std::string* offered = document->findString("applicationVersion");
    const std::string* running = runningVersion ? runningVersion->asString() : nullptr;
    if (offered && running && *offered == *running) {
        if (!quiet)
            m_services.alerts.runInformationalAlert(
                {fillTemplate(translatedText(kUpToDateTitle), {*executableName}),
                 translatedText(kUpToDateMessage),
                 {}});
        return true;
    }
    offerDownload(*executableName, *document);
    return true;
}

void WebUpdate::offerDownload(const std::string& executable, const PlistDictionary& document) {
    const InformationalAlert alert{
        fillTemplate(translatedText(kNewVersionTitle), {executable}),
        fillTemplate(
            translatedText(kNewVersionMessage),
            {executable, shortened(describe(document.find("applicationVersion")), kLongestVersionShown)}),
        {translatedText(kYesButton), translatedText(kLaterButton)}};
    if (m_services.alerts.runInformationalAlert(alert) != 0)
        return;
    const std::string* downloadAddress = document.findString("applicationDownloadURL");
    const std::optional<ParsedURL> url = downloadAddress ? URL(*downloadAddress) : std::nullopt;
    if (!url)
        return;
    // The document comes from the network: only a web page may be opened from it, never a
    // local file, a script or whatever program another scheme would start.
    if (!isWebAddress(*url)) {
        m_services.console.log("Web update: not opening \"" + shortened(url->text(), kLongestAddressLogged) +
                               "\", which is not an http or https address");
        return;
    }
    m_services.opener.openURL(*url);
}

} // namespace voltaro
