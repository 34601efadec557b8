/*
 * Tests PlistModule, which takes a list of candidate library paths and hands out LibplistParsers
 * for XML and binary property lists, along with the lazy loading behind readPropertyList.
 * parsers() returns the same pointer on later calls, or nullptr when no candidate holds the
 * module. Failures are reported to a console log. The last test checks through mapsLibrary which
 * libraries the process has mapped, so it needs a fresh process.
 */
#include "plist/PlistModule.h"

#include "plist/PlistLibplistReader.h"
#include "testing/LoadedLibraries.h"
#include "plist/PlistReader.h"
#include "testing/RecordingConsoleLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace voltaro {
namespace {

using testing::ElementsAre;

// The candidate that holds the module; the other paths in these tests do not.
const std::string kBuiltModule = VOLTARO_TEST_PLIST_MODULE;

// A binary property list holding one `true`: the header, the object, a one-entry offset
// table and the trailer (one-byte offsets and references, one object, the root at 0, the
// offset table at 9).
const std::string kBinaryTrue = std::string("bplist00\x09\x08", 10) + std::string(6, '\0') + "\x01\x01" +
                                std::string("\0\0\0\0\0\0\0\x01", 8) + std::string(8, '\0') +
                                std::string("\0\0\0\0\0\0\0\x09", 8);

// Candidates are tried in order, and earlier misses are not logged once a later one succeeds. A
// second parsers() call returns the same pointer.
TEST(PlistModuleTest, TheFirstPathHoldingTheModuleGivesBothParsers) {
    RecordingConsoleLog console;
    // A missing file and a library that is not the module are passed over.
    PlistModule module({"/nonexistent/voltaro_plist.so", "libz.so.1", kBuiltModule}, console);
    const LibplistParsers* parsers = module.parsers();
    ASSERT_NE(parsers, nullptr);
    EXPECT_EQ(parsers->parseXml("<plist><dict><key>a</key><integer>-5</integer></dict></plist>"),
              std::optional<PlistValue>(PlistDictionary{{"a", -5}}));
    EXPECT_EQ(parsers->parseBinary(kBinaryTrue, {}), std::optional<PlistValue>(true));
    EXPECT_EQ(module.parsers(), parsers);
    EXPECT_TRUE(console.lines().empty());
}

// parseBinary takes the date values the caller expects the bytes to hold. It succeeds only when
// their count and values match the document's dates exactly: too few, too many or a different
// value each give std::nullopt.
TEST(PlistModuleTest, TheBinaryParserTakesOnlyTheDatesTheCheckReadFromTheBytes) {
    RecordingConsoleLog console;
    PlistModule module({kBuiltModule}, console);
    const LibplistParsers* parsers = module.parsers();
    ASSERT_NE(parsers, nullptr);
    // [100.25, 7.5]: the array at offset 8, the dates at 11 and 20, the offset table at 29.
    const std::string bytes =
        std::string("bplist00\xA2\x01\x02", 11) + std::string("\x33\x40\x59\x10\0\0\0\0\0", 9) +
        std::string("\x33\x40\x1E\0\0\0\0\0\0", 9) + "\x08\x0B\x14" + std::string(6, '\0') + "\x01\x01" +
        std::string("\0\0\0\0\0\0\0\x03", 8) + std::string(8, '\0') + std::string("\0\0\0\0\0\0\0\x1D", 8);
    EXPECT_EQ(parsers->parseBinary(bytes, std::vector{100.25, 7.5}),
              std::optional<PlistValue>(PlistArray{PlistDate{100.25}, PlistDate{7.5}}));
    const std::pair<const char*, std::vector<double>> refused[] = {
        {"no dates", {}},
        {"one date too few", {100.25}},
        {"one date too many", {100.25, 7.5, 1.0}},
        {"other whole seconds", {100.25, 8.5}},
    };
    for (const auto& [name, dates] : refused)
        EXPECT_EQ(parsers->parseBinary(bytes, dates), std::nullopt) << name;
}

// Two failing calls leave a single log line that names every candidate path in order.
TEST(PlistModuleTest, WithoutTheModuleTheConsoleHearsOnce) {
    RecordingConsoleLog console;
    PlistModule module({"/nonexistent/voltaro_plist.so", "libz.so.1"}, console);
    EXPECT_EQ(module.parsers(), nullptr);
    EXPECT_EQ(module.parsers(), nullptr);
    EXPECT_THAT(console.lines(), ElementsAre("Property lists: the plist module is not in "
                                             "/nonexistent/voltaro_plist.so, libz.so.1; XML and binary "
                                             "property lists read as none"));
}

// ctest runs each test in a process of its own, so nothing has read a property list before.
TEST(PlistModuleTest, LibplistIsLoadedByTheFirstDocumentThatPassesTheChecks) {
    // The checks need a process where nothing has mapped the module yet; otherwise the test is
    // skipped instead of failing.
    if (mapsLibrary("voltaro_plist"))
        GTEST_SKIP() << "an earlier test in this process loaded the module (ctest runs each test alone)";
    // Three hundred nested array openings, a depth this test expects the reader to turn away
    // before loading anything.
    std::string tooDeep = "<plist>";
    for (int level = 0; level < 300; ++level)
        tooDeep += "<array>";
    const std::pair<const char*, std::string> loadNothing[] = {
        {"old-style text", "{ a = b; }"},
        {"XML nested too deeply", tooDeep},
        {"XML with a NUL byte", std::string("<plist><true/>\0</plist>", 23)},
        {"a binary header alone", "bplist00"},
    };
    // Each rejected input goes through readPropertyList, and afterwards neither the module nor
    // libplist may be mapped, which shows that these checks run before loading.
    for (const auto& [name, bytes] : loadNothing) {
        (void)readPropertyList(bytes);
        for (const char* library : {"voltaro_plist", "libplist"})
            EXPECT_FALSE(mapsLibrary(library)) << library << " after " << name;
    }

    // The first document that passes the checks maps both libraries, and the binary reader works
    // afterwards.
    EXPECT_EQ(readPropertyList("<plist><string>x</string></plist>"), std::optional<PlistValue>("x"));
    for (const char* library : {"voltaro_plist", "libplist"})
        EXPECT_TRUE(mapsLibrary(library)) << library;
    EXPECT_EQ(readBinaryPropertyList(kBinaryTrue), std::optional<PlistValue>(true));
}

} // namespace
} // namespace voltaro
