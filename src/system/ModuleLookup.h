#pragma once

#include <string>
#include <string_view>
#include <vector>

// Voltaro's modules are libraries of its own that it loads the first time it needs them
// (dlopen), so that the libraries they link cost nothing before: voltaro_http (libcurl) and
// voltaro_plist (libplist).
namespace voltaro {

// The places to look for the module `fileName`, in order:
// - the executable's folder (a build tree);
// - <libdir>/voltaro beside the executable's <bindir> (an installation, wherever its prefix
//   has been moved);
// - <libdir>/voltaro of the prefix the program was built for.
// Found from /proc/self/exe, so it works before any application object exists.
std::vector<std::string> modulePaths(std::string_view fileName);

// The address of `symbol` in the first of `paths` that loads and exports it; nullptr when
// none does. A library that loads but lacks the symbol is not the module and is let go
// again. The module found stays loaded for the rest of the run.
void* loadModuleSymbol(const std::vector<std::string>& paths, const char* symbol);

// The paths as a console line names them: "a, b, c".
std::string joinedPaths(const std::vector<std::string>& paths);

} // namespace voltaro
