// The plist module's one export: libplist's parsers, which the program finds by this name.
#include "LibplistParser.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) const voltaro::LibplistParsers voltaroLibplistParsers =
    voltaro::kLinkedLibplistParsers;

static_assert(std::is_same_v<decltype(voltaroLibplistParsers), const voltaro::LibplistParsers>);
