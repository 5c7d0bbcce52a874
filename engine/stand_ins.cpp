#include "engine/stand_ins.h"

#include <string_view>

namespace engine {

namespace {

// Bad bytes count as one character each: the estimate only needs widths.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        out += c;
        i += size_t(n);
    }
    return out;
}

// Scripts written without spaces break between any two characters, and their
// characters are a full em wide; so are the fullwidth forms and emoji.
bool Breaks_anywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}
bool Wide(char32_t c) { return Breaks_anywhere(c) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1F000 && c <= 0x1FAFF); }

// Closing marks that never begin a line: they go down with what they follow.
bool No_break_before(char32_t c) {
    static constexpr std::u32string_view marks = U"、。，．！？）」』】〕〉》ー…・：；,.!?:;)]}%";
    return marks.find(c) != std::u32string_view::npos;
}

// Marks that stay on the line of the word before them even across a space.
bool Holds_to_word_before(char32_t c) {
    static constexpr std::u32string_view marks = U":;!?%：；！？％";
    return marks.find(c) != std::u32string_view::npos;
}

}  // namespace

int Text_estimate::Lines(const std::string& text, int width_px, int font_px, bool bold) const {
    if (text.empty()) return 0;
    const float em = float(font_px < 1 ? 1 : font_px);
    const float glyph = em * (bold ? bold_glyph_em : glyph_em), wide = em * wide_em, space = em * space_em;
    const float limit = width_px > 0 ? float(width_px) : 0;
    auto width_of = [&](char32_t c) { return c == U' ' || c == U'\t' ? space : Wide(c) ? wide : glyph; };

    int lines = 1;
    float x = 0, spaces = 0;   // the line so far, and the spaces waiting after it
    bool wrapped = false;      // the line began at a wrap: its leading spaces vanish
    std::u32string t = Decode(text);
    for (size_t i = 0; i < t.size();) {
        const char32_t c = t[i];
        if (c == U'\r') {
            ++i;
        } else if (c == U'\n') {
            ++lines, x = spaces = 0, wrapped = false, ++i;
        } else if (c == U' ' || c == U'\t') {
            if (!(wrapped && x == 0)) spaces += space;
            ++i;
        } else {
            // One unbreakable unit: a word, or a single wide character with its closing marks.
            size_t j = i + 1;
            float w = width_of(c);
            bool cuttable = Breaks_anywhere(c);
            for (;;) {
                while (j < t.size() && t[j] != U' ' && t[j] != U'\t' && t[j] != U'\n' && t[j] != U'\r' &&
                       ((!Breaks_anywhere(t[j]) && !Breaks_anywhere(t[j - 1])) || No_break_before(t[j]))) {
                    cuttable = cuttable || Breaks_anywhere(t[j]);
                    w += width_of(t[j++]);
                }
                // A mark after spaces stays with the word before them.
                size_t k = j;
                float gap = 0;
                while (k < t.size() && (t[k] == U' ' || t[k] == U'\t')) gap += space, ++k;
                if (k == j || k == t.size() || !Holds_to_word_before(t[k])) break;
                w += gap;
                j = k;
            }
            if (limit > 0 && x > 0 && x + spaces + w > limit) ++lines, x = 0, spaces = 0, wrapped = true;
            x += spaces;
            spaces = 0;
            if (limit > 0 && w > limit && cuttable) {
                // A run of characters wider than a line is cut where it overflows;
                // a word of a script with spaces never is.
                for (size_t k = i; k < j; ++k) {
                    if (x > 0 && x + width_of(t[k]) > limit) ++lines, x = 0, wrapped = true;
                    x += width_of(t[k]);
                }
            } else {
                x += w;
            }
            i = j;
        }
    }
    return lines;
}

int Text_estimate::Wrapped_height_px(const std::string& text, int width_px, int font_px, bool bold) const {
    const int px = font_px < 1 ? 1 : font_px;
    return Lines(text, width_px, font_px, bold) * ((px * line_percent + 99) / 100);
}

}  // namespace engine
