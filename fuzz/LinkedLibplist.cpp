// Before the first input: the readers use libplist's parsers linked into the target, not the
// plist module.
#include "plist/PlistLibplistParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    voltaro::useLibplistParsers(voltaro::kLinkedLibplistParsers);
    return 0;
}
