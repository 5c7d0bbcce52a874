#include "platform/sdl/font_chain.h"

#include <algorithm>
#include <cstdio>

#include <sys/stat.h>

namespace platform {

// ---- UTF-8 -----------------------------------------------------------------

std::u32string Utf8_to_u32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        bool ok = len > 0 && i + size_t(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

std::string U32_to_utf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {
constexpr int probe_px = 32;
constexpr size_t max_widths = 4096;
}  // namespace

namespace {

// SDL_ttf's version and the FreeType and HarfBuzz it uses (0.0.0: built
// without): each may draw the same text in other pixels.
std::string Library_versions() {
    auto text = [](int a, int b, int c) {
        return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
    };
    const SDL_version* v = TTF_Linked_Version();
    int ft[3] = {}, hb[3] = {};
    TTF_GetFreeTypeVersion(&ft[0], &ft[1], &ft[2]);
    TTF_GetHarfBuzzVersion(&hb[0], &hb[1], &hb[2]);
    return "ttf" + text(v->major, v->minor, v->patch) + " ft" + text(ft[0], ft[1], ft[2]) + " hb" +
           text(hb[0], hb[1], hb[2]);
}

// A face's file as found: its size and time. (A page's files are made anew
// at every start, with new times: its build gives each face an identity.)
std::string File_identity(const std::string& file) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0) return "missing";
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

bool Exists(const std::string& file) {
    struct stat st {};
    return stat(file.c_str(), &st) == 0;
}

}  // namespace

#if !defined(__EMSCRIPTEN__)
std::vector<Chain_faces> Find_chain(std::string& missing) {
    struct Wanted {
        const char* family;
        const char* package;
    };
    // Japanese forms of the shared ideographs; the face has every Hangul and kana too.
    static constexpr Wanted chain[] = {{"Noto Sans", "fonts-noto-core"}, {"Noto Sans CJK JP", "fonts-noto-cjk"}};
    std::vector<Chain_faces> out;
    for (const Wanted& w : chain) {
        auto regular = Find_face(w.family, false);
        if (!regular) {
            missing += std::string(missing.empty() ? "" : ", ") + w.family + " (Debian package " + w.package + ")";
            continue;
        }
        out.push_back({*regular, Find_face(w.family, true), false, {}});
    }
    return out;
}
#endif

std::unique_ptr<Font_chain> Font_chain::Open(std::string& error) {
    std::string missing;
    std::vector<Chain_faces> faces = Find_chain(missing);
    return Open(std::move(faces), std::move(missing), error);
}

std::unique_ptr<Font_chain> Font_chain::Open(std::vector<Chain_faces> chain, std::string missing, std::string& error) {
    std::unique_ptr<Font_chain> fc(new Font_chain);
    for (Chain_faces& faces : chain) {
        Member m;
        // Only the first face is opened now; the others (the CJK face, a tenth
        // of a page's start) when a text first needs a letter the first lacks.
        const bool first = fc->members_.empty();
        TTF_Font* f = first ? TTF_OpenFontIndex(faces.regular.file.c_str(), probe_px, faces.regular.index) : nullptr;
        if (first && !f) {
            missing += std::string(missing.empty() ? "" : ", ") + faces.regular.family + " (" + faces.regular.file +
                       " does not open)";
            continue;
        }
        m.regular = std::move(faces.regular);
        m.font[0] = f;
        m.size[0] = f ? probe_px : 0;
        if (faces.bold) {
            m.bold = std::move(*faces.bold);
            m.has_bold = true;
        }
        m.late = faces.late;
        m.identity[0] = std::move(faces.identity[0]);
        m.identity[1] = std::move(faces.identity[1]);
        m.pending = m.late && !Exists(m.regular.file);
        fc->members_.push_back(std::move(m));
    }
    if (fc->members_.empty()) {
        error = "No usable font found. Chainhold draws its text with " + missing +
                ": install them, for example with `apt-get install fonts-noto-core fonts-noto-cjk`.";
        return nullptr;
    }
    if (!missing.empty())
        std::fprintf(stderr, "chainhold: font missing, some letters will not show: %s\n", missing.c_str());
    return fc;
}

const std::string& Font_chain::Identity() {
    if (!identity_.empty()) return identity_;
    identity_ = Library_versions();
    for (const Member& m : members_)
        for (int b = 0; b < 2; ++b) {
            const Font_face* f = b == 0 ? &m.regular : m.has_bold ? &m.bold : nullptr;
            if (!f) {
                identity_ += "|synthetic bold";
                continue;
            }
            const std::string& given = m.identity[b];
            identity_ += "|" + f->file + "#" + std::to_string(f->index) + ":" +
                         (given.empty() ? File_identity(f->file) : given);
        }
    return identity_;
}

void Font_chain::Faces_arrived(bool arrived) {
    bool came = false;
    for (Member& m : members_) {
        if (!m.pending) continue;
        m.pending = false;
        m.lost = !arrived || !Exists(m.regular.file);
        came = came || !m.lost;
    }
    if (waiting_ && came) ++generation_;
    waiting_ = false;
}

Font_chain::~Font_chain() {
    for (auto& m : members_)
        for (TTF_Font* f : m.font)
            if (f) TTF_CloseFont(f);
}

int Font_chain::Member_for(char32_t c) {
    if (c < 0x80) return 0;
    if (auto it = member_of_.find(c); it != member_of_.end()) return it->second;
    int found = -1;
    bool coming = false, lost = false;
    for (size_t i = 0; i < members_.size() && found < 0; ++i) {
        const Member& m = members_[i];
        coming = coming || m.pending;
        lost = lost || m.lost;
        if (m.pending || m.lost) continue;
        TTF_Font* f = m.font[0] ? m.font[0] : Font(int(i), probe_px, false);
        if (f && TTF_GlyphIsProvided32(f, Uint32(c))) found = int(i);
    }
    // Not kept: the answer changes when the face comes.
    if (found < 0 && (coming || lost)) {
        ++asked_late_;
        used_late_ = true;
        waiting_ = waiting_ || coming;
        return 0;
    }
    found = std::max(found, 0);
    used_late_ = used_late_ || members_[size_t(found)].late;
    member_of_[c] = found;
    return found;
}

TTF_Font* Font_chain::Font(int member, int px, bool bold) {
    Member& m = members_[size_t(member)];
    int slot = bold ? 1 : 0;
    px = std::max(px, 1);
    if (!m.font[slot]) {
        const Font_face& face = bold && m.has_bold ? m.bold : m.regular;
        m.font[slot] = TTF_OpenFontIndex(face.file.c_str(), px, face.index);
        if (!m.font[slot]) return m.font[0];
        if (bold && !m.has_bold) TTF_SetFontStyle(m.font[slot], TTF_STYLE_BOLD);
        m.size[slot] = px;
    } else if (m.size[slot] != px) {
        TTF_SetFontSize(m.font[slot], px);
        m.size[slot] = px;
    }
    return m.font[slot];
}

int Font_chain::Width(int member, int px, bool bold, const std::string& utf8) {
    px = std::max(px, 1);
    std::string key = std::to_string(member) + (bold ? "b" : "r") + std::to_string(px) + ":" + utf8;
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    int w = 0, h = 0;
    TTF_SizeUTF8(Font(member, px, bold), utf8.c_str(), &w, &h);
    // Texts that change as the game runs (money, dates) would fill it for good.
    if (widths_.size() >= max_widths) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

// ---- Layout ----------------------------------------------------------------

namespace {

bool Is_space(char32_t c) { return c == U' ' || c == U'\t'; }

// Scripts written without spaces: a line may break between any two characters.
bool Breaks_anywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks that never begin a line.
bool No_break_before(char32_t c) {
    static constexpr std::u32string_view marks = U"、。，．！？）」』】〕〉》ー…・：；ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.!?:;)]}%";
    return marks.find(c) != std::u32string_view::npos;
}

struct Unit {
    std::u32string s;
    enum Kind { word, space, newline } kind = word;
};

// Marks that stay on the line of the word before them even across a space
// (French sets a space before them): a colon never wraps alone.
bool Holds_to_word_before(char32_t c) {
    static constexpr std::u32string_view marks = U":;!?%：；！？％";
    return marks.find(c) != std::u32string_view::npos;
}

std::vector<Unit> Units(const std::u32string& t) {
    std::vector<Unit> out;
    for (size_t i = 0; i < t.size(); ++i) {
        char32_t c = t[i];
        if (c == U'\r') continue;
        if (c == U'\n') {
            out.push_back({U"", Unit::newline});
        } else if (Is_space(c)) {
            out.push_back({std::u32string(1, U' '), Unit::space});
        } else {
            bool cjk = Breaks_anywhere(c);
            bool join = !out.empty() && out.back().kind == Unit::word && !out.back().s.empty() &&
                        ((!cjk && !Breaks_anywhere(out.back().s.back())) || No_break_before(c));
            // A mark after spaces joins the word before them, spaces and all.
            size_t w = out.size();
            while (w > 0 && out[w - 1].kind == Unit::space) --w;
            const bool across = !join && w > 0 && w < out.size() && out[w - 1].kind == Unit::word &&
                                Holds_to_word_before(c);
            if (across) {
                for (size_t k = w; k < out.size(); ++k) out[w - 1].s += out[k].s;
                out.resize(w);
                out.back().s += c;
            } else if (join) {
                out.back().s += c;
            } else {
                out.push_back({std::u32string(1, c), Unit::word});
            }
        }
    }
    return out;
}

// A word of a script written with spaces is never cut; one of a script
// without them is a single character and its closing marks anyway.
bool Cuttable(const std::u32string& word) {
    for (char32_t c : word)
        if (Breaks_anywhere(c)) return true;
    return false;
}

struct Measurer {
    Font_chain& fonts;
    int px;
    bool bold;

    // Cuts a line into pieces of one font each; spaces stay with the piece they follow.
    std::vector<Text_piece> Pieces(const std::u32string& s) {
        std::vector<Text_piece> out;
        std::u32string cur;
        int cur_m = -1;
        auto flush = [&] {
            if (cur.empty()) return;
            out.push_back({cur_m < 0 ? 0 : cur_m, U32_to_utf8(cur), 0, 0});
            cur.clear();
        };
        for (char32_t c : s) {
            int m = (Is_space(c) && cur_m >= 0) ? cur_m : fonts.Member_for(c);
            if (m != cur_m) flush();
            cur_m = m;
            cur += c;
        }
        flush();
        int x = 0;
        for (auto& p : out) {
            const int w = fonts.Width(p.member, px, bold, p.utf8);
            p.x = x;
            p.w = w;
            x += w;
        }
        return out;
    }
    int Width(const std::u32string& s) {
        int w = 0;
        for (auto& p : Pieces(s)) w += p.w;
        return w;
    }
};

}  // namespace

Text_block Lay_out_text(Font_chain& fonts, std::string_view text, int px, bool bold, int wrap_w) {
    Measurer me{fonts, std::max(px, 1), bold};
    std::vector<std::u32string> lines;
    std::u32string line, spaces;
    bool wrapped = false;   // the current line began at a wrap, not a '\n'
    auto end_line = [&](bool by_wrap) {
        lines.push_back(line);
        line.clear();
        spaces.clear();
        wrapped = by_wrap;
    };
    for (Unit& u : Units(Utf8_to_u32(text))) {
        if (u.kind == Unit::newline) {
            end_line(false);
            continue;
        }
        if (u.kind == Unit::space) {
            if (!(wrapped && line.empty())) spaces += u.s;
            continue;
        }
        // The line is measured whole, as it will be drawn: widths of its
        // words summed apart can come out a pixel short of it.
        const int w = me.Width(u.s);
        if (wrap_w > 0 && !line.empty() && me.Width(line + spaces + u.s) > wrap_w) end_line(true);
        line += spaces;
        spaces.clear();
        if (wrap_w > 0 && w > wrap_w && Cuttable(u.s)) {
            // A run of characters wider than the whole line is cut where it overflows.
            for (char32_t c : u.s) {
                if (!line.empty() && me.Width(line + c) > wrap_w) end_line(true);
                line += c;
            }
            continue;
        }
        line += u.s;
    }
    if (!line.empty() || !lines.empty()) lines.push_back(line);

    Text_block b;
    TTF_Font* primary = fonts.Font(0, me.px, bold);
    b.line_h = TTF_FontLineSkip(primary);
    b.ascent = TTF_FontAscent(primary);
    for (auto& l : lines) {
        Text_line tl;
        tl.pieces = me.Pieces(l);
        for (auto& p : tl.pieces) tl.w = std::max(tl.w, p.x + p.w);
        b.w = std::max(b.w, tl.w);
        b.lines.push_back(std::move(tl));
    }
    b.h = int(b.lines.size()) * b.line_h;
    return b;
}

int Best_fit_size(Font_chain& fonts, std::string_view text, int px, bool bold, bool wrap, int box_w,
                  int box_h, int min_px) {
    min_px = std::clamp(min_px, 1, std::max(px, 1));
    auto fits = [&](int size) {
        Text_block b = Lay_out_text(fonts, text, size, bold, wrap ? box_w : 0);
        return b.w <= box_w && b.h <= box_h;
    };
    if (fits(px)) return px;
    int lo = min_px, hi = px - 1;   // the answer is in [lo, hi], or min_px
    int best = min_px;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

SDL_Surface* Render_text(Font_chain& fonts, const Text_block& block, int px, bool bold) {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(block.w, 1), std::max(block.h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < block.lines.size(); ++li) {
        for (const Text_piece& p : block.lines[li].pieces) {
            TTF_Font* f = fonts.Font(p.member, px, bold);
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.utf8.c_str(), white);
            if (!s) continue;
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // Faces differ in ascent: every piece sits on the first font's baseline.
            SDL_Rect dst{p.x, int(li) * block.line_h + block.ascent - TTF_FontAscent(f), s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
            SDL_FreeSurface(s);
        }
    }
    return out;
}

}  // namespace platform
