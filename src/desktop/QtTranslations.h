#pragma once

#include "support/Translation.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace voltaro {

// Voltaro in the user's language: its own texts from Voltaro.qm in the bundle's localization
// folder of that language, compiled from translations/voltaro_<language>.ts, and Qt's own texts
// (dialog buttons, the text fields' menus) from Qt's translations, where the system has them.
//
// The language is the first of the user's languages that Voltaro has, tried in the bundle's
// order (DirectoryBundle::localizationFolders: "de-AT" looks in de_AT.lproj, then de.lproj),
// and English ends the search: the program is written in English, so an English or C locale,
// or English before any language Voltaro has, loads nothing and looks at no file.
class QtTranslations final : public TextTranslator {
public:
    // The translation's file in a localization folder: Voltaro.qm.
    static constexpr const char* kBaseName = "Voltaro";

    // The translation for `languages` (BCP 47 tags, most preferred first), looked for in the
    // localization folders of `resourcePath()`, which is asked only when a language other than
    // English comes first; numbers are written as `numberLocale` writes them. Nothing when
    // English comes first or no language has a translation that loads.
    static std::unique_ptr<QtTranslations> forLanguages(const std::vector<std::string>& languages,
                                                        const std::function<std::string()>& resourcePath,
                                                        const QLocale& numberLocale = QLocale());
    // The translation for the user's languages (QtBundle::preferredLanguages()) in the bundle
    // beside the program, numbers in the user's locale.
    static std::unique_ptr<QtTranslations> forUser();

    ~QtTranslations() override;
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // The localization folder the translation came from, without ".lproj" ("de", "fr_CA").
    const QString& language() const { return m_language; }
    // Whether Qt's own translation for that language was found.
    bool hasQtTranslation() const { return m_hasQtTranslation; }

    // Makes every text use the translation: the logic's through support's translatedText()
    // from now on, Qt's translate() (the .ui files, the Qt code, Qt's own texts) once the
    // application object exists, when installInApplication() is called.
    void useForTexts();
    void installInApplication();

    std::optional<std::string> lookUp(const char* context, const char* text, int count) const override;
    std::string number(std::int64_t value) const override;
    std::string decimal(double value, int decimals) const override;

private:
    QtTranslations(QString language, const QLocale& numberLocale);

    QString m_language;
    QLocale m_numberLocale;
    QTranslator m_voltaro;
    QTranslator m_qt;
    bool m_hasQtTranslation = false;
};

} // namespace voltaro
