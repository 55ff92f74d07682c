#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One shape of one face of a font.
struct Glyph {
    std::uint16_t face = 0;
    std::uint16_t index = 0;
    float advance = 0;  // In ems, so that layout is the same at every window size.

    friend bool operator==(const Glyph&, const Glyph&) = default;
};

// How much of each pixel a glyph covers, in rows from the top down.
struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0;  // From the pen to the left edge.
    int top = 0;   // From the baseline up to the top edge.
    std::vector<std::uint8_t> coverage;
};

// A cheap handle to a chain of font files: a character comes from the first file that has it. A
// file is opened when it is first needed. Safe to share between threads.
//
// The empty font, and one whose files cannot be read, draws nothing and measures half an em for
// every character.
class Font {
public:
    Font() = default;

    static Font FromFiles(std::vector<std::string> paths);

    explicit operator bool() const { return chain != nullptr; }

    // The replacement mark stands in for a character that no file has.
    Glyph Find(char32_t character) const;

    // `shift` moves the shape to the right by a fraction of a pixel.
    GlyphImage Render(Glyph glyph, float pixelsPerEm, float shift) const;

    std::size_t Hash() const { return std::hash<const void*>{}(chain.get()); }
    friend bool operator==(const Font&, const Font&) = default;

private:
    class Chain;

    std::shared_ptr<Chain> chain;
};

}  // namespace engine
