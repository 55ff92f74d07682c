#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace engine {

// The Arabic faces declare lines so tall that every fitted label would come out tiny.
inline constexpr float kLineHeightEms = 1.15F;
inline constexpr float kSmallestFittedSize = 10;

enum class TextAlign { Left, Centre, Right };

// The room for a text, which is centred in it vertically.
struct TextBox {
    float width = 0;
    float height = 0;
    float fontSize = 0;
    TextAlign align = TextAlign::Centre;
    bool shrinkToFit = false;  // Makes `fontSize` the largest size to try.

    friend bool operator==(const TextBox&, const TextBox&) = default;
};

// The pen position counts from the centre of the box, y up.
struct PlacedGlyph {
    Glyph glyph;
    float x = 0;
    float y = 0;
};

struct TextLayout {
    float fontSize = 0;
    int lineCount = 0;
    std::vector<PlacedGlyph> glyphs;  // Top line first, each from left to right; no blanks.
};

// A text that has been shaped and measured once and can then be fitted into any box.
//
// Lines break at "\n", at blanks, and inside a word only when it is wider than the box. Tabs part
// a line into columns that run from left to right in every language.
class MeasuredText {
public:
    MeasuredText(std::string_view text, const Font& font);

    // The width at which no line wraps.
    float NaturalWidth(float fontSize) const;
    float HeightAt(float width, float fontSize) const;

    // Lines that do not fit are left out, but never the first.
    TextLayout Fit(const TextBox& box) const;

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float ems = 0;
        bool splitsWord = false;
    };

    Line TakeLine(std::size_t begin, float maxEms) const;
    std::vector<Line> Wrap(float maxEms) const;
    bool Fits(const TextBox& box, float fontSize) const;
    float LargestFittingSize(const TextBox& box) const;
    void Place(const Line& line, float x, float y, TextLayout& layout) const;

    Font font;
    std::u32string characters;
    std::vector<float> advances;
    bool rightToLeft = false;
};

}  // namespace engine
