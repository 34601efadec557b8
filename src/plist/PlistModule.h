#pragma once

#include "support/ConsoleLog.h"
#include "PlistValue.h"

#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// libplist's parsers of the XML and binary forms live in a module of their own,
// voltaro_plist.so, loaded by the first document that needs them: until then neither the
// module nor libplist is loaded. The checks before parsing (PlistLibplistReader.h) stay in the
// program, so a document they refuse loads nothing.
namespace voltaro {

// The module's parsers, in the program and the module alike (both are built from this tree
// by the same compiler, so C++ types may cross). Each takes bytes that passed the checks; the
// binary parser also the dates that the check read from them (PlistBinaryCheck.h).
struct LibplistParsers {
    std::optional<PlistValue> (*parseXml)(std::string_view checkedBytes);
    std::optional<PlistValue> (*parseBinary)(std::string_view checkedBytes,
                                             std::span<const double> exactDates);
};
inline constexpr char kPlistModuleFileName[] = "voltaro_plist.so";
inline constexpr char kLibplistParsersSymbol[] = "voltaroLibplistParsers";

// The plist module at the first of some paths, loaded once.
class PlistModule {
public:
    // `console` hears once when none of `paths` holds the module.
    PlistModule(std::vector<std::string> paths, ConsoleLog& console);

    // The module's parsers, loaded by the first call; nullptr when the module was not found.
    const LibplistParsers* parsers();

private:
    std::vector<std::string> m_paths;
    ConsoleLog& m_console;
    std::once_flag m_loaded;
    const LibplistParsers* m_parsers = nullptr;
};

// The parsers readXmlPropertyList and readBinaryPropertyList use: those handed to
// useLibplistParsers, else the plist module's, looked for where modulePaths says
// (ModuleLookup.h), with standard error as the console. nullptr without the module: XML and
// binary documents then read as none.
const LibplistParsers* libplistParsers();

// Has the readers use `parsers`, linked into the program, in place of the module: for
// programs that link libplist themselves (the fuzz targets, benchmarks). Call it before the
// first read.
void useLibplistParsers(const LibplistParsers& parsers);

} // namespace voltaro
