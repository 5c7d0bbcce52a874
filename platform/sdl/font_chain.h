#pragma once
// The fonts: Noto Sans first, Noto Sans CJK for what it lacks, both found
// through fontconfig. SDL_ttf has no fallback of its own, so a text is cut
// into runs by the first font that has each glyph, and the runs are measured,
// wrapped and drawn together.

#include <SDL_ttf.h>

#include <cstdint>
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

// One member of the chain as found: its faces, and whether they come late
// (a page's CJK letters arrive after it starts: Font_chain::Faces_arrived).
struct Chain_faces {
    Font_face regular;
    std::optional<Font_face> bold;
    bool late = false;
    // What the build worked out of each face's bytes (a page's faces: made
    // anew at every start, with new times); empty: the file's size and time.
    std::string identity[2];
};
// The chain's members in order; what is missing named in `missing` (for the
// player: the family and what to install). The desktop's through
// fontconfig, a page's from the list its build wrote (platform/web/font_find.cpp).
std::vector<Chain_faces> Find_chain(std::string& missing);

std::u32string Utf8_to_u32(std::string_view s);   // bad bytes become U+FFFD
std::string U32_to_utf8(std::u32string_view s);

class Font_chain {
public:
    // The chain, or empty with a message for the player naming what to install.
    static std::unique_ptr<Font_chain> Open(std::string& error);
    // The chain of these faces (Find_chain's), `missing` what was not found.
    static std::unique_ptr<Font_chain> Open(std::vector<Chain_faces> faces, std::string missing, std::string& error);
    ~Font_chain();
    Font_chain(const Font_chain&) = delete;
    Font_chain& operator=(const Font_chain&) = delete;

    int Members() const { return int(members_.size()); }
    // The faces' files as found (their sizes and times, or the identities
    // the build gave them), SDL_ttf's version and its FreeType's and
    // HarfBuzz's: a text drawn with one identity is drawn the same again.
    // Late faces count as there: a text that asked for one of their letters
    // before they came is drawn otherwise, and is not to be kept (Asked_late).
    const std::string& Identity();
    const std::string& Family(int m) const { return members_[size_t(m)].regular.family; }
    // The first member that has the glyph; 0 when none has it. A letter the
    // faces here lack while late ones are still to come is drawn from the
    // first member for now (its empty box), and counted in Asked_late.
    int Member_for(char32_t c);

    // Late faces: a member's files that are not there yet at the start.
    // Letters asked for that only a face still to come may have, since the
    // start: a text whose layout changed this drew what it will not draw
    // once the face is in.
    uint64_t Asked_late() const { return asked_late_; }
    // A letter was asked for that the faces here lack, with faces still to come.
    bool Waiting() const { return waiting_; }
    // A letter was drawn (or asked for) from a late face since the start.
    bool Used_late() const { return used_late_; }
    // The late faces are in their files now, or will not come (`arrived`
    // false: the letters they had show as boxes from now on).
    void Faces_arrived(bool arrived);
    // Changes when a text laid out before may lay out otherwise now (a face
    // came in after letters of it were asked for).
    uint64_t Generation() const { return generation_; }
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
        std::string identity[2];   // the regular's and the bold's, when given
        bool late = false;
        bool pending = false;   // a late member whose files are not in yet
        bool lost = false;      // one whose files did not come
        TTF_Font* font[2] = {nullptr, nullptr};
        int size[2] = {0, 0};
    };
    Font_chain() = default;
    std::vector<Member> members_;
    std::unordered_map<char32_t, int> member_of_;
    std::unordered_map<std::string, int> widths_;
    std::string identity_;
    uint64_t asked_late_ = 0, generation_ = 0;
    bool waiting_ = false, used_late_ = false;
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
