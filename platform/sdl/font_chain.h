#pragma once
// The fonts: Noto Sans first, Noto Sans CJK for what it lacks, both found
// through fontconfig. SDL_ttf has no fallback of its own, so a text is cut
// into runs by the first font that has each glyph, and the runs are measured,
// wrapped and drawn together.

#include <SDL_ttf.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct Font_face {
    std::string family, file;
    int index = 0;
};

// Finds a face of `family` (bold or regular); fontconfig always answers with
// some font, so the family it returns is checked.
std::optional<Font_face> Find_face(const std::string& family, bool bold);

std::u32string Utf8_to_u32(std::string_view s);   // bad bytes become U+FFFD
std::string U32_to_utf8(std::u32string_view s);

class Font_chain {
public:
    // The chain, or empty with a message for the player naming what to install.
    static std::unique_ptr<Font_chain> Open(std::string& error);
    ~Font_chain();
    Font_chain(const Font_chain&) = delete;
    Font_chain& operator=(const Font_chain&) = delete;

    int Members() const { return int(members_.size()); }
    // The faces' files as found (their sizes and times too), SDL_ttf's
    // version and its FreeType's and HarfBuzz's: a text drawn with one
    // identity is drawn the same again. Found when first asked for.
    const std::string& Identity();
    const std::string& Family(int m) const { return members_[size_t(m)].regular.family; }
    // The first member that has the glyph; 0 when none has it.
    int Member_for(char32_t c);
    // A member's font at a pixel size (the font object is shared: valid until
    // the next call).
    TTF_Font* Font(int member, int px, bool bold);
    // The width of a piece in one member's font, as TTF_SizeUTF8 gives it;
    // measured once a run (a text is laid out again at every size tried,
    // and again for drawing).
    int Width(int member, int px, bool bold, const std::string& utf8);

private:
    struct Member {
        Font_face regular, bold;
        bool has_bold = false;
        TTF_Font* font[2] = {nullptr, nullptr};
        int size[2] = {0, 0};
    };
    Font_chain() = default;
    std::vector<Member> members_;
    std::unordered_map<char32_t, int> member_of_;
    std::unordered_map<std::string, int> widths_;
    std::string identity_;
};

// A text laid out in lines of same-font pieces, in pixels.
struct Text_piece {
    int member = 0;
    std::string utf8;
    int x = 0, w = 0;
};
struct Text_line {
    std::vector<Text_piece> pieces;
    int w = 0;
};
struct Text_block {
    std::vector<Text_line> lines;
    int w = 0, h = 0, line_h = 0, ascent = 0;
};

// Lays out `text` at `px` pixels: lines break at '\n', and when `wrap_w` > 0
// at spaces and around CJK characters, never before `: ; ! ? %`. A word of a
// script with spaces is never cut: one wider than the line overflows it (best
// fit shrinks it to fit).
Text_block Lay_out_text(Font_chain& fonts, std::string_view text, int px, bool bold, int wrap_w);

// The largest size up to `px` at which the text fits the box (best fit).
int Best_fit_size(Font_chain& fonts, std::string_view text, int px, bool bold, bool wrap, int box_w,
                  int box_h, int min_px);

// Renders a laid-out block in white on transparent (tinted when drawn).
SDL_Surface* Render_text(Font_chain& fonts, const Text_block& block, int px, bool bold);

}  // namespace platform
