#include "ModuleLookup.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace voltaro {

namespace {

// The folder of the running executable; empty when /proc does not tell.
std::filesystem::path executableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

} // namespace

std::vector<std::string> modulePaths(std::string_view fileName) {
    std::vector<std::string> paths;
    if (const std::filesystem::path folder = executableFolder(); !folder.empty()) {
        paths.push_back((folder / fileName).string());
        paths.push_back(
            (folder / VOLTARO_MODULE_FOLDER_FROM_EXECUTABLE / fileName).lexically_normal().string());
    }
    paths.push_back((std::filesystem::path(VOLTARO_INSTALLED_MODULE_FOLDER) / fileName).string());
    return paths;
}

std::string joinedPaths(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths)
        text += (text.empty() ? "" : ", ") + path;
    return text;
}

void* loadModuleSymbol(const std::vector<std::string>& paths, const char* symbol) {
    for (const std::string& path : paths) {
        // Every symbol bound now, so that a module that does not fit fails here and not in
        // the middle of a call; RTLD_LOCAL keeps its libraries' symbols to itself.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            continue;
        if (void* address = ::dlsym(module, symbol))
            return address;
        ::dlclose(module);
    }
    return nullptr;
}

} // namespace voltaro
