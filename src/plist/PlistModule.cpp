/*
 * Hands out libplist's parsers: those stored by useLibplistParsers when there are any, else a
 * module's, looked up on first use and kept. The linked set is checked on every call, so storing
 * it before the first read keeps the module unloaded.
 */
#include "PlistModule.h"

#include "system/Console.h"
#include "system/ModuleLookup.h"

#include <atomic>

namespace voltaro {

namespace {

std::atomic<const LibplistParsers*> linkedParsers{nullptr};

} // namespace

PlistModule::PlistModule(std::vector<std::string> paths, ConsoleLog& console)
    : m_paths(std::move(paths)), m_console(console) {}

const LibplistParsers* PlistModule::parsers() {
    // call_once makes the lookup and its log line happen once across threads; a failed lookup is
    // never retried.
    std::call_once(m_loaded, [this] {
        m_parsers = static_cast<const LibplistParsers*>(loadModuleSymbol(m_paths, kLibplistParsersSymbol));
        if (!m_parsers)
            m_console.log("Property lists: the plist module is not in " + joinedPaths(m_paths) +
                          "; XML and binary property lists read as none");
    });
    return m_parsers;
}

const LibplistParsers* libplistParsers() {
    if (const LibplistParsers* parsers = linkedParsers.load())
        return parsers;
    static StandardErrorConsole console;
    static PlistModule module(modulePaths(kPlistModuleFileName), console);
    return module.parsers();
}

void useLibplistParsers(const LibplistParsers& parsers) {
    linkedParsers.store(&parsers);
}

} // namespace voltaro
