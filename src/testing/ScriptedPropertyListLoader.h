#pragma once

#include "webupdate/PropertyListLoader.h"

#include <functional>
#include <string>
#include <vector>

namespace voltaro {

// A loader that answers every URL with one fixed document (or none) and notes the URLs it
// was asked for. `whileLoading`, when set, runs inside each load, as events do while a real
// load waits.
class ScriptedPropertyListLoader final : public PropertyListLoader {
public:
    explicit ScriptedPropertyListLoader(std::optional<PlistDictionary> document = std::nullopt)
        : m_document(std::move(document)) {}

    std::optional<PlistDictionary> dictionaryWithContentsOfURL(const ParsedURL& url) override {
        m_requested.push_back(url.text());
        if (m_whileLoading)
            m_whileLoading();
        return m_document;
    }
    void setDocument(std::optional<PlistDictionary> document) { m_document = std::move(document); }
    void setWhileLoading(std::function<void()> call) { m_whileLoading = std::move(call); }
    const std::vector<std::string>& requested() const { return m_requested; }

private:
    std::optional<PlistDictionary> m_document;
    std::function<void()> m_whileLoading;
    std::vector<std::string> m_requested;
};

} // namespace voltaro
