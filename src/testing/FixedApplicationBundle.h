#pragma once

#include "bundle/ApplicationBundle.h"

namespace voltaro {

// A bundle that is only an information dictionary (or none), with no resources; for tests
// of code that reads the running program's dictionary.
class FixedApplicationBundle final : public ApplicationBundle {
public:
    explicit FixedApplicationBundle(std::optional<PlistDictionary> info) : m_info(std::move(info)) {}

    std::optional<PlistDictionary> infoDictionary() const override { return m_info; }
    std::optional<std::string> pathForResource(std::string_view, std::string_view) const override {
        return std::nullopt;
    }
    std::string resourcePath() const override { return {}; }

private:
    std::optional<PlistDictionary> m_info;
};

} // namespace voltaro
