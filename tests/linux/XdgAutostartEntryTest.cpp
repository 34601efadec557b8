/*
 * Checks the XDG autostart support as pure text functions, with no file touched.
 * autostartEntryText builds the desktop file, and execLineArgument escapes the program path for
 * its Exec key. desktopEntryGroup parses a file's [Desktop Entry] group. autostartEntryState and
 * autostartChange decide, from a file's contents or std::nullopt for no file, whether the file is
 * ours, whether it is enabled and what switching on or off must do.
 */
#include "linux/XdgAutostartEntry.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

// The whole text is compared, so any reordered or added key fails this test. The
// X-Voltaro-Autostart key is the mark that autostartEntryState later uses to tell our file from
// another's.
TEST(XdgAutostartEntryTest, EntryRunsTheProgramWithTheApplicationIcon) {
    EXPECT_EQ(autostartEntryText("/usr/bin/voltaro", "org.example.vesk.Voltaro"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Voltaro\n"
              "Comment=Battery monitor\n"
              "Exec=/usr/bin/voltaro\n"
              "Icon=org.example.vesk.Voltaro\n"
              "Terminal=false\n"
              "X-GNOME-Autostart-enabled=true\n"
              "X-Voltaro-Autostart=true\n");
}

// Plain paths pass unchanged, while spaces and shell characters force double quotes. Inside
// quotes, a double quote, dollar, backtick or backslash gains a backslash that is itself doubled
// for the file, so one backslash in the path becomes four. A percent sign is doubled without
// quotes, a real newline or tab becomes a backslash escape, and an empty argument becomes a pair
// of quotes.
TEST(XdgAutostartEntryTest, ExecArgumentIsQuotedOnlyWhenItMustBe) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/voltaro", "/usr/bin/voltaro"},
        {"/opt/My Apps/voltaro", R"("/opt/My Apps/voltaro")"},
        {"/opt/it's/voltaro", R"("/opt/it's/voltaro")"},
        {"/opt/~user/a;b|c&d", R"("/opt/~user/a;b|c&d")"},
        // The backslash of the quotes is itself escaped for the file, so a launcher that first
        // undoes the file's escapes and then the quotes gets the character back.
        {"/opt/x\"y/voltaro", R"("/opt/x\\"y/voltaro")"},
        {"/opt/$HOME/voltaro", R"("/opt/\\$HOME/voltaro")"},
        {"/opt/`id`/voltaro", R"("/opt/\\`id\\`/voltaro")"},
        // % is a field code.
        {"/opt/100%/voltaro", "/opt/100%%/voltaro"},
        {"/opt/a\\b/voltaro", R"("/opt/a\\\\b/voltaro")"},
        {"/opt/a\nb\tc/voltaro", R"("/opt/a\nb\tc/voltaro")"},
        {"", R"("")"},
    };
    // Streaming the argument names the failing path, since every case runs inside one test.
    for (const auto& [argument, exec] : cases)
        EXPECT_EQ(execLineArgument(argument), exec) << argument;
}

// Ownership needs X-Voltaro-Autostart=true as a real key of the [Desktop Entry] group. Hidden
// counts when it is true or 1, even with blanks and CRLF, but not when it is yes. An existing file
// that is not ours, even an empty or garbled one, is never written or removed; it is refused only
// when the switch would change its state.
TEST(XdgAutostartEntryTest, StateAndChangeFollowTheFile) {
    const std::string ours = autostartEntryText("/usr/bin/voltaro", "org.example.vesk.Voltaro");
    const std::string foreign = "[Desktop Entry]\nType=Application\nName=Voltaro\nExec=voltaro\n";
    struct Case {
        const char* name;
        // std::nullopt means no file, which differs from an empty file: an empty file is refused
        // as foreign.
        std::optional<std::string> contents;
        bool isOurs;
        bool isEnabled;
        AutostartChange toOn;
        AutostartChange toOff;
    };
    using enum AutostartChange;
    const Case cases[] = {
        {"no file", std::nullopt, false, false, Write, None},
        {"ours", ours, true, true, None, Remove},
        {"ours, hidden", ours + "Hidden=true\n", true, false, Write, None},
        {"ours, hidden as 1 with blanks and CRLF", ours + "Hidden = 1\r\n", true, false, Write, None},
        {"ours, turned off for GNOME", ours + "X-GNOME-Autostart-enabled=false\n", true, false, Write, None},
        {"ours, Hidden not a boolean", ours + "Hidden=yes\n", true, true, None, Remove},
        {"foreign", foreign, false, true, None, RefuseForeign},
        {"foreign, hidden", foreign + "Hidden=true\n", false, false, RefuseForeign, None},
        {"owner key false", foreign + "X-Voltaro-Autostart=false\n", false, true, None, RefuseForeign},
        {"owner key commented out", foreign + "#X-Voltaro-Autostart=true\n", false, true, None,
         RefuseForeign},
        {"owner key and Hidden in another group",
         foreign + "[Desktop Action hide]\nX-Voltaro-Autostart=true\nHidden=true\n", false, true, None,
         RefuseForeign},
        {"empty or unreadable file", "", false, false, RefuseForeign, None},
        {"garbled bytes", std::string("\x00\xff=[\n\x7f", 6), false, false, RefuseForeign, None},
    };
    // The change queries take the same contents as the state query, and they give None whenever
    // the wanted state already holds.
    for (const Case& c : cases) {
        const AutostartEntryState state = autostartEntryState(c.contents);
        EXPECT_EQ(state.isOurs, c.isOurs) << c.name;
        EXPECT_EQ(state.isEnabled, c.isEnabled) << c.name;
        EXPECT_EQ(autostartChange(c.contents, true), c.toOn) << c.name;
        EXPECT_EQ(autostartChange(c.contents, false), c.toOff) << c.name;
    }
}

// Comments, lines without '=' and other groups are skipped, and keys and values are trimmed. Only
// the first '=' splits a line, so a=b stays the value. Name[de] is kept as its own key, and a
// repeated [Desktop Entry] group feeds the same map, so Again replaces Voltaro.
TEST(XdgAutostartEntryTest, GroupReadsOnlyTheDesktopEntryGroup) {
    const auto group = desktopEntryGroup("# a comment\n"
                                         "[Desktop Entry]\n"
                                         "Name = Voltaro \n"
                                         "Exec=a=b\n"
                                         "Name[de]=Voltaro\n"
                                         "[Desktop Action x]\n"
                                         "Exec=other\n"
                                         "[Desktop Entry]\n"
                                         "Name=Again\n"
                                         "junk line\n");
    ASSERT_TRUE(group);
    EXPECT_EQ(*group, (DesktopEntryGroup{{"Name", "Again"}, {"Exec", "a=b"}, {"Name[de]", "Voltaro"}}));
    // Keys before the first header do not form a group, so a file without [Desktop Entry] yields
    // nothing.
    EXPECT_FALSE(desktopEntryGroup("Name=Voltaro\n[Other]\nName=x\n"));
}

} // namespace
} // namespace voltaro
