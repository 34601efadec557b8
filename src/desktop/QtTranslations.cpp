#include "QtTranslations.h"

#include "bundle/DirectoryBundle.h"
#include "QtBundle.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>

namespace voltaro {

namespace {

// English, the language the texts are written in: "en" and its regions ("en_GB").
bool isEnglish(const std::string& folder) {
    return folder == "en" || folder.starts_with("en_");
}

} // namespace

QtTranslations::QtTranslations(QString language, const QLocale& numberLocale)
    : m_language(std::move(language)), m_numberLocale(numberLocale) {}

QtTranslations::~QtTranslations() {
    if (textTranslator() == this)
        useTextTranslator(nullptr);
    // The translators leave the application by themselves when they are destroyed.
}

std::unique_ptr<QtTranslations> QtTranslations::forLanguages(const std::vector<std::string>& languages,
                                                             const std::function<std::string()>& resourcePath,
                                                             const QLocale& numberLocale) {
    std::string resources;
    for (const std::string& folder : DirectoryBundle::localizationFolders(languages)) {
        if (isEnglish(folder))
            return nullptr;
        if (resources.empty())
            resources = resourcePath ? resourcePath() : std::string();
        if (resources.empty())
            return nullptr;
        const QString directory = QFile::decodeName((resources + "/" + folder + ".lproj").c_str());
        std::unique_ptr<QtTranslations> translations(
            new QtTranslations(QString::fromStdString(folder), numberLocale));
        // A file that is missing, empty or not a translation is passed over like a missing one.
        if (!translations->m_voltaro.load(QString::fromLatin1(kBaseName), directory, QString(),
                                          QStringLiteral(".qm")) ||
            translations->m_voltaro.isEmpty())
            continue;
        // Qt's own file for the language, shortened as far as Qt has one ("qtbase_de_AT.qm",
        // then "qtbase_de.qm"); without it Qt's few standard texts stay English.
        translations->m_hasQtTranslation =
            translations->m_qt.load(QStringLiteral("qtbase_") + translations->m_language,
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral("_"));
        return translations;
    }
    return nullptr;
}

std::unique_ptr<QtTranslations> QtTranslations::forUser() {
    return forLanguages(QtBundle::preferredLanguages(), [] { return QtBundle::locate().resourcePath(); });
}

void QtTranslations::useForTexts() {
    useTextTranslator(this);
}

void QtTranslations::installInApplication() {
    QCoreApplication::installTranslator(&m_voltaro);
    if (m_hasQtTranslation)
        QCoreApplication::installTranslator(&m_qt);
}

std::optional<std::string> QtTranslations::lookUp(const char* context, const char* text, int count) const {
    const QString translation = m_voltaro.translate(context, text, nullptr, count);
    if (translation.isEmpty())
        return std::nullopt;
    return translation.toStdString();
}

std::string QtTranslations::number(std::int64_t value) const {
    return m_numberLocale.toString(static_cast<qlonglong>(value)).toStdString();
}

std::string QtTranslations::decimal(double value, int decimals) const {
    return m_numberLocale.toString(value, 'f', decimals).toStdString();
}

} // namespace voltaro
