// The plist module's one export: libplist's parsers, which the program finds by this name.
#include "PlistLibplistParser.h"

extern "C" __attribute__((visibility("default"))) const voltaro::LibplistParsers voltaroLibplistParsers =
    voltaro::kLinkedLibplistParsers;
