#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace voltaro {

// The two looks of the version history text.
enum class TextStyle { Heading, Body };

// What a style stands for, as plain data; the platform layer turns it into fonts and colours.
struct TextStyleAttributes {
    std::string_view fontName; // a PostScript-style name: family, then "-Bold" for the bold face
    double pointSize;
    float whiteLevel; // a calibrated grey: 0 is black, 1 is white
    float alpha;      // 1 is opaque
};

// Heading: "Helvetica-Bold" 14 pt; body: "Helvetica" 12 pt; both a near-black grey (0.1), opaque.
constexpr TextStyleAttributes attributesOf(TextStyle style) {
    if (style == TextStyle::Heading)
        return {"Helvetica-Bold", 14.0, 0.1f, 1.0f};
    return {"Helvetica", 12.0, 0.1f, 1.0f};
}

// A stretch of characters (UTF-8) in one style.
struct StyledRun {
    std::string text;
    TextStyle style;
    friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

// Text made of runs, in order. Lines end with a carriage return ('\r') only.
struct StyledText {
    std::vector<StyledRun> runs;

    // All the characters, without their styles.
    std::string string() const {
        std::string text;
        for (const StyledRun& run : runs)
            text += run.text;
        return text;
    }
};

} // namespace voltaro
