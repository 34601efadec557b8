#pragma once

#include "bundle/DirectoryBundle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace voltaro {

// A bundle folder of the test's own in the temporary directory, removed with the object.
class TemporaryBundle {
public:
    TemporaryBundle() {
        std::string pattern = (std::filesystem::temp_directory_path() / "voltaro-bundle-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TemporaryBundle() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryBundle(const TemporaryBundle&) = delete;
    TemporaryBundle& operator=(const TemporaryBundle&) = delete;

    // Writes `content` to `relativePath` inside the bundle, making its folders.
    void write(const std::string& relativePath, std::string_view content) const {
        const std::filesystem::path file = std::filesystem::path(m_path) / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(content.data(), std::streamsize(content.size()));
    }
    void remove(const std::string& relativePath) const {
        std::filesystem::remove(m_path + "/" + relativePath);
    }

    const std::string& path() const { return m_path; }
    // The folder as a bundle for a user who prefers `languages`.
    DirectoryBundle bundle(std::vector<std::string> languages = {"en"}) const {
        return DirectoryBundle(m_path, [languages] { return languages; });
    }

private:
    std::string m_path;
};

// An XML property list with `body` as its root element.
inline std::string xmlPlist(std::string_view body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + std::string(body) +
           "\n</plist>\n";
}

// Passes every question on to another bundle and counts the information dictionaries and
// resources asked for, to see which bundle was read and when.
class CountingBundle : public ApplicationBundle {
public:
    explicit CountingBundle(const ApplicationBundle& inner) : m_inner(inner) {}

    std::optional<PlistDictionary> infoDictionary() const override {
        ++m_reads;
        return m_inner.infoDictionary();
    }
    std::optional<std::string> pathForResource(std::string_view name, std::string_view type) const override {
        ++m_reads;
        return m_inner.pathForResource(name, type);
    }
    std::string resourcePath() const override {
        ++m_reads;
        return m_inner.resourcePath();
    }

    int reads() const { return m_reads; }

private:
    const ApplicationBundle& m_inner;
    mutable int m_reads = 0;
};

} // namespace voltaro
