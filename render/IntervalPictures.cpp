/*
 * Draws an interval's degree label as a small black-on-white picture, using a built-in seven-row
 * pixel font. Characters with no glyph are dropped. The remaining glyphs are set centred into rows
 * of characters, which RenderPictureRows turns into the image.
 */
#include "render/IntervalPictures.h"

#include "core/music/MusicTables.h"
#include "render/PictureRows.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace fbs {

namespace {

// A pixel font seven rows high: three labels of three glyphs must fit 14 pixels, so glyphs
// are four wide ("1" three, "#" five) with one blank column between them.
struct Glyph {
    char character;
    std::array<std::string_view, 7> rows;
};

// In each row string, '0' is an inked pixel and '.' a blank. All rows of a glyph have the same
// length, and widthOf takes the width from the first row.
constexpr std::array<Glyph, 12> kGlyphs = {{
    {'R', {"000.", "0..0", "0..0", "000.", "0.0.", "0..0", "0..0"}},
    {'b', {"0...", "0...", "000.", "0..0", "0..0", "0..0", "000."}},
    {'#', {".0.0.", ".0.0.", "00000", ".0.0.", "00000", ".0.0.", ".0.0."}},
    {'0', {".00.", "0..0", "0..0", "0..0", "0..0", "0..0", ".00."}},
    {'1', {".0.", "00.", ".0.", ".0.", ".0.", ".0.", "000"}},
    {'2', {".00.", "0..0", "...0", "..0.", ".0..", "0...", "0000"}},
    {'3', {"000.", "...0", "...0", ".00.", "...0", "...0", "000."}},
    {'4', {"..0.", ".00.", "0.0.", "0.0.", "0000", "..0.", "..0."}},
    {'5', {"0000", "0...", "000.", "...0", "...0", "0..0", ".00."}},
    {'6', {".00.", "0...", "0...", "000.", "0..0", "0..0", ".00."}},
    {'7', {"0000", "...0", "..0.", "..0.", ".0..", ".0..", ".0.."}},
    {'9', {".00.", "0..0", "0..0", ".000", "...0", "...0", ".00."}},
}};

// One blank row sits above the seven glyph rows, leaving one below in a picture 9 rows high.
constexpr int kGlyphTop = 1;

const Glyph* glyphOf(char character) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == character)
            return &glyph;
    }
    // Returns null for a character the font lacks, so glyphsOf skips it.
    return nullptr;
}

std::vector<const Glyph*> glyphsOf(std::string_view label) {
    std::vector<const Glyph*> glyphs;
    for (const char character : label) {
        if (const Glyph* glyph = glyphOf(character))
            glyphs.push_back(glyph);
    }
    return glyphs;
}

int widthOf(const std::vector<const Glyph*>& glyphs) {
    int width = 0;
    for (const Glyph* glyph : glyphs)
        width += static_cast<int>(glyph->rows.front().size()) + 1;
    // Each glyph adds its width plus a one-column gap, so the last gap is taken off: "b3" is 4 + 1
    // + 4 = 9.
    return glyphs.empty() ? 0 : width - 1;
}

// White rows with the label set in black, centred.
std::vector<std::string> labelRows(std::string_view label) {
    std::vector<std::string> rows(IntervalPictureHeight, std::string(IntervalPictureWidth, 'F'));
    const std::vector<const Glyph*> glyphs = glyphsOf(label);
    // The +1 rounds the left margin up: a 9-wide label in 14 columns starts at (14 - 9 + 1) / 2 =
    // 3. A label wider than 14 starts at column 0.
    int x = std::max(0, (IntervalPictureWidth - widthOf(glyphs) + 1) / 2);
    for (const Glyph* glyph : glyphs) {
        for (std::size_t r = 0; r < glyph->rows.size(); ++r) {
            const std::string_view glyphRow = glyph->rows[r];
            for (std::size_t c = 0; c < glyphRow.size(); ++c) {
                const std::size_t column = static_cast<std::size_t>(x) + c;
                // Pixels past column 13 are dropped, so a label that is too wide is cut off on the
                // right.
                if (glyphRow[c] == '0' && column < IntervalPictureWidth)
                    rows[kGlyphTop + r][column] = '0';
            }
        }
        // The next glyph starts one blank column after this one: a 4-wide glyph at column 3 leaves
        // column 7 blank, and the next begins at 8.
        x += static_cast<int>(glyph->rows.front().size()) + 1;
    }
    return rows;
}

} // namespace

QImage IntervalPicture(int code) {
    // The string rows must outlive the views made from them, so both are kept until the picture is
    // rendered.
    const std::vector<std::string> rows = labelRows(DegreeLabel(code));
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    // Black and white only, so the palette plays no part.
    return RenderPictureRows(views, QPalette());
}

} // namespace fbs
