#include "platform/sdl/tree_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/sdl/canvas_frame.h"
#include "platform/sdl/start_trace.h"

namespace platform {

namespace {

Uint8 Byte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

SDL_Rect Round(const Px_rect& r) {
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int x1 = int(std::lround(r.x + r.w)), y1 = int(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The look of a button's own graphics: brighter under the pointer, darker
// while held, grey and faded when it takes no taps (and everything inside it).
struct Look {
    float mul = 1, lift = 0, alpha = 1;
};

Look Look_of(const Placed& p) {
    Look l;
    if (auto* b = p.object->button(); b && b->Interactable()) {
        if (b->pressed) l.mul = 0.75f;
        else if (b->hovered) l.lift = 0.15f;
    }
    if (p.dimmed) {
        l.mul *= 0.55f;
        l.alpha = 0.5f;
    }
    return l;
}

SDL_Color Apply(engine::Color c, const Look& l) {
    auto ch = [&](float v) { return (v + (1 - v) * l.lift) * l.mul; };
    return {Byte(ch(c.r)), Byte(ch(c.g)), Byte(ch(c.b)), Byte(c.a * l.alpha)};
}

float Attr(const std::string& tag, const char* name) {
    std::string key = std::string(" ") + name + "=";
    size_t at = tag.find(key);
    if (at == std::string::npos) return 0;
    at += key.size();
    if (at >= tag.size()) return 0;
    char q = tag[at];
    if (q != '"' && q != '\'') return 0;
    // A whole number of pixels (every picture the game has) is read here:
    // the C library's reading of numbers is a large function for a page to
    // compile on its first frame. Anything else is read by it.
    unsigned v = 0;
    size_t i = at + 1;
    while (i < tag.size() && tag[i] >= '0' && tag[i] <= '9' && v < 100000) v = v * 10 + unsigned(tag[i++] - '0');
    if (i > at + 1 && i < tag.size() && tag[i] == q) return float(v);
    return std::strtof(tag.c_str() + at + 1, nullptr);
}

// Where a text of w x h pixels lands in its box.
SDL_Rect Text_place(const Placed& p, int w, int h) {
    const engine::Text_label& t = *p.object->text();
    SDL_Rect box = Round(p.box);
    SDL_Rect dst{box.x, box.y, w, h};
    if (t.Alignment() == engine::Align::center) dst.x = box.x + (box.w - w) / 2;
    if (t.Alignment() == engine::Align::right) dst.x = box.x + box.w - w;
    if (t.Vertical() == engine::Align::center) dst.y = box.y + (box.h - h) / 2;
    if (t.Vertical() == engine::Align::right) dst.y = box.y + box.h - h;
    return dst;
}

// A chart's rules, line and latest dot reach this far past its box.
int Chart_overhang(const engine::Chart& c, float scale) {
    const float half = std::max(1.f, c.thickness * scale / 2);
    const float dot = float(std::max(2, int(std::lround(c.dot * scale))));
    const float rule = float(std::max(1, int(std::lround(2 * scale))));
    return int(std::ceil(std::max({half, dot, rule}))) + 1;
}

// More pieces than this: the object is drawn whole (what is left of it
// around many small covers is not worth the extra draws).
constexpr size_t max_pieces = 16;

bool Inside(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

int64_t Area(const SDL_Rect& r) { return int64_t(r.w) * r.h; }

}  // namespace

void Svg_size(const std::string& svg, float& w, float& h) {
    w = h = 0;
    size_t open = svg.find("<svg");
    if (open == std::string::npos) return;
    size_t close = svg.find('>', open);
    std::string tag = svg.substr(open, close == std::string::npos ? std::string::npos : close - open);
    for (char& c : tag)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    w = Attr(tag, "width");
    h = Attr(tag, "height");
    if (w > 0 && h > 0) return;
    size_t vb = tag.find(" viewBox=");
    if (vb == std::string::npos) return;
    float x = 0, y = 0;
    if (std::sscanf(tag.c_str() + vb + 10, "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &w, &h) != 4) w = h = 0;
}

void Tree_painter::Attach(SDL_Renderer* r, Font_chain& fonts, SDL_Surface* frame) {
    r_ = r;
    target_ = frame;
    SDL_RendererInfo info{};
    readable_textures_ = SDL_GetRendererInfo(r, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    fonts_ = &fonts;
    std::promise<Font_chain*> ready;
    ready.set_value(fonts_);
    fonts_ready_ = ready.get_future().share();
}

Tree_painter::Entry* Tree_painter::Circle(int radius) {
    std::string key = "C|" + std::to_string(radius);
    Entry* e = Lookup(key);
    if (!e) e = Make_circle(key, radius);
    if (e) e->drawn = frame_;   // shown, so worth a place on disk
    return e;
}

Tree_painter::Entry* Tree_painter::Make_circle(const std::string& key, int radius) {
    int d = radius * 2;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(d) + "\" height=\"" +
                      std::to_string(d) + "\"><circle cx=\"" + std::to_string(radius) + "\" cy=\"" +
                      std::to_string(radius) + "\" r=\"" + std::to_string(radius) +
                      "\" fill=\"#ffffff\"/></svg>";
    // Cached and shipped as any picture: a start whose rasters are all ready
    // then never loads the rasteriser for a corner.
    return Store_raster(key, Make_raster(disk_, svg, d, d, &shipped_), true);
}

namespace {

// SDL's arithmetic exactly: the colour weighted by its alpha, then each
// channel as the colour plus what shows through, in whole numbers.
struct Blend {
    unsigned a, inva, r, g, b;
    bool alpha;
    uint32_t last_in = 0, last_out = 0;
    static unsigned Mul(unsigned x, unsigned y) { return Div255(x * y); }
    Blend(SDL_Color c, bool with_alpha)
        : a(c.a), inva(255u - c.a), r(Mul(c.r, c.a)), g(Mul(c.g, c.a)), b(Mul(c.b, c.a)), alpha(with_alpha) {
        last_out = Of(0);
    }
    uint32_t Of(uint32_t p) const {
        uint32_t out = (Mul(inva, p >> 16 & 0xff) + r) << 16 | (Mul(inva, p >> 8 & 0xff) + g) << 8 |
                       (Mul(inva, p & 0xff) + b);
        if (alpha) out |= (Mul(inva, p >> 24) + a) << 24;
        return out;
    }
};

// A row a call: a page's program runs unoptimised code at first and swaps
// in optimised code between calls, never inside one, so a whole screen in
// one call would run slowly throughout.
void Blend_row(uint32_t* px, int n, Blend& k) {
    for (int x = 0; x < n; ++x) {
        const uint32_t p = px[x];
        if (p != k.last_in) k.last_in = p, k.last_out = k.Of(p);
        px[x] = k.last_out;
    }
}

}  // namespace

bool Blend_fill(SDL_Surface* s, const SDL_Rect& r, SDL_Color c) {
    const Uint32 format = s->format->format;
    const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
    if (!alpha && format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_Rect area;
    if (!SDL_IntersectRect(&r, &s->clip_rect, &area)) return true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    Blend k(c, alpha);
    // Through a pointer the page's optimiser cannot follow: it would put a
    // function called from one place back inside its caller.
    static void (*volatile const row)(uint32_t*, int, Blend&) = Blend_row;
    for (int y = area.y; y < area.y + area.h; ++y)
        row(reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch)) + area.x,
                  area.w, k);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return true;
}

void Tree_painter::Draw_flat(const SDL_Rect& r, float radius_px, SDL_Color c) {
    if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
    int rad = std::min({int(std::lround(radius_px)), r.w / 2, r.h / 2});
    // An opaque colour covers what is under it: the software renderer then
    // fills instead of blending every pixel, the same picture in a fraction
    // of the time (panels and tiles are most of a frame).
    SDL_SetRenderDrawBlendMode(r_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    Entry* circle = rad >= 2 ? Circle(rad) : nullptr;
    if (!circle) {
        // A translucent fill (a backdrop dims a whole screen) is blended
        // straight into the frame where it may be: SDL's own blended fill
        // works every pixel out alone, and on a page's frame slowly.
        SDL_Rect area;
        SDL_Surface* frame = c.a < 255 ? Direct_frame(area) : nullptr;
        if (frame) {
            SDL_Rect on;
            if (!SDL_IntersectRect(&r, &area, &on)) return;
            const SDL_Rect clip = frame->clip_rect;
            SDL_SetClipRect(frame, nullptr);
            const bool done = Blend_fill(frame, on, c);
            SDL_SetClipRect(frame, &clip);
            if (done) return;
        }
        SDL_RenderFillRect(r_, &r);
        return;
    }
    // Nine pieces: four quarter circles and three bands that never overlap,
    // so a translucent colour stays even.
    const SDL_Rect corners_src[4] = {{0, 0, rad, rad}, {rad, 0, rad, rad}, {0, rad, rad, rad}, {rad, rad, rad, rad}};
    const SDL_Rect corners_dst[4] = {{r.x, r.y, rad, rad},
                                     {r.x + r.w - rad, r.y, rad, rad},
                                     {r.x, r.y + r.h - rad, rad, rad},
                                     {r.x + r.w - rad, r.y + r.h - rad, rad, rad}};
    for (int i = 0; i < 4; ++i) {
        if (!circle->tex && circle->surface && Draw_surface(circle->surface, &corners_src[i], corners_dst[i], c))
            continue;
        if (!Texture_of(*circle)) break;
        SDL_SetTextureColorMod(circle->tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(circle->tex, c.a);
        SDL_RenderCopy(r_, circle->tex, &corners_src[i], &corners_dst[i]);
    }
    SDL_Rect bands[3] = {{r.x + rad, r.y, r.w - 2 * rad, r.h},
                         {r.x, r.y + rad, rad, r.h - 2 * rad},
                         {r.x + r.w - rad, r.y + rad, rad, r.h - 2 * rad}};
    for (auto& b : bands)
        if (b.w > 0 && b.h > 0) SDL_RenderFillRect(r_, &b);
}

// Where a picture goes in its box and the size it is rasterised at: with its
// own proportions kept, centred; otherwise stretched to the box.
bool Tree_painter::Sprite_place(const Placed& p, SDL_Rect& dst, int& want_w, int& want_h) {
    const engine::Image& im = *p.object->image();
    SDL_Rect box = Round(p.box);
    if (box.w <= 0 || box.h <= 0 || im.Sprite().empty() || !Svg_text(im.Sprite())) return false;
    dst = box;
    want_w = box.w;
    want_h = box.h;
    const Svg& s = svgs_[im.Sprite()];
    if (im.Keep_aspect() && s.w > 0 && s.h > 0) {
        float k = std::min(box.w / s.w, box.h / s.h);
        dst.w = std::max(1, int(std::lround(s.w * k)));
        dst.h = std::max(1, int(std::lround(s.h * k)));
        dst.x = box.x + (box.w - dst.w) / 2;
        dst.y = box.y + (box.h - dst.h) / 2;
        want_w = dst.w;
        want_h = dst.h;
    }
    // The rasteriser keeps a picture's proportions and the renderer stretches
    // it over the box; a full-screen picture is asked for at the size it will
    // have, so a screen of another shape (1080 x 2400 beside 1080 x 1920)
    // finds the same cached picture instead of a second copy of it.
    if (int64_t(want_w) * want_h > big_picture_pixels && s.w > 0 && s.h > 0) {
        float k = std::min(float(want_w) / s.w, float(want_h) / s.h);
        want_w = std::max(1, int(std::ceil(s.w * k)));
        want_h = std::max(1, int(std::ceil(s.h * k)));
    }
    return true;
}

std::string Tree_painter::Sprite_key(const std::string& name, int w, int h, bool keep_aspect) {
    return "S|" + name + "|" + std::to_string(w) + "x" + std::to_string(h) + (keep_aspect ? "k" : "");
}

void Tree_painter::Draw_image(const Placed& p, SDL_Color tint) {
    const engine::Image& im = *p.object->image();
    SDL_Rect box = Round(p.box);
    if (box.w <= 0 || box.h <= 0 || tint.a == 0) return;
    if (im.Sprite().empty()) {
        Draw_flat(box, im.Corner() * p.scale, tint);
        return;
    }
    SDL_Rect dst;
    int want_w = 0, want_h = 0;
    if (!Sprite_place(p, dst, want_w, want_h)) return;
    std::string key = Sprite_key(im.Sprite(), want_w, want_h, im.Keep_aspect());
    Entry* e = Lookup(key);
    if (!e) e = Store_raster(key, Make_raster(disk_, svgs_[im.Sprite()].text, want_w, want_h, &shipped_, readable_textures_), true);
    if (!e) return;
    e->drawn = frame_;
    if (!e->tex && Draw_packed(*e, dst, tint)) return;
    // An opaque picture drawn unfaded is copied: the software renderer's
    // blending of every pixel is most of a frame's time.
    const bool copy = e->opaque && tint.a == 255;
    const SDL_BlendMode blend = copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (!e->tex && e->surface && dst.w == e->w && dst.h == e->h && Draw_surface(e->surface, nullptr, dst, tint, blend))
        return;
    if (!Give_texture(*e)) return;
    SDL_SetTextureColorMod(e->tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(e->tex, tint.a);
    SDL_SetTextureBlendMode(e->tex, blend);
    SDL_RenderCopy(r_, e->tex, nullptr, &dst);
}

// A text's cache key and what rendering it takes, from where it is placed.
bool Tree_painter::Text_of(const Placed& p, std::string& key, Text_request& request, const Size_rows* rows) {
    const engine::Text_label& t = *p.object->text();
    if (t.Text().empty()) return false;
    SDL_Rect box = Round(p.box);
    if (box.w <= 0 || box.h <= 0) return false;
    request.text = t.Text();
    request.px = std::max(1, int(std::lround(float(t.Font_size()) * p.scale)));
    request.bold = t.Bold();
    request.wrap = t.Wrap();
    request.best_fit = t.Best_fit();
    request.box_w = box.w;
    request.box_h = box.h;
    request.min_px = std::max(1, int(std::lround(float(engine::font_min) * p.scale)));
    request.align = t.Alignment();
    key = text_entry_prefix + std::to_string(request.px) + (request.bold ? "b" : "") + (request.wrap ? "w" : "") +
          (request.best_fit ? "f" + std::to_string(box.h) : "") + "|" + std::to_string(box.w) + "|" +
          std::to_string(int(request.align)) + "|" + request.text;
    if (t.Size_row() != 0 && rows) {
        auto it = rows->find(t.Size_row());
        if (it != rows->end()) {
            request.row = it->second;
            key += "|row|" + it->second->key;
        }
    }
    return true;
}

Tree_painter::Size_rows Tree_painter::Rows_of(const std::vector<Placed>& items) {
    Size_rows rows;
    for (const Placed& p : items) {
        const engine::Text_label* t = p.object->text();
        if (!t || t->Size_row() == 0) continue;
        std::string key;
        Text_request request;
        if (!Text_of(p, key, request, nullptr)) continue;
        std::shared_ptr<Size_row>& row = rows[t->Size_row()];
        if (!row) row = std::make_shared<Size_row>();
        row->members.push_back(std::move(request));
        row->key += std::to_string(key.size()) + ":" + key;
    }
    return rows;
}

// The smallest of the sizes the members would take alone; then smaller still
// while one of those that fit their box by shrinking does not fit at it
// (wrapping can make a smaller size no narrower), never below the minimum.
int Tree_painter::Row_size(Font_chain& fonts, Size_row& row) {
    if (row.px > 0) return row.px;
    int px = 0, min_px = 0;
    for (const Text_request& m : row.members) {
        const int alone = Size_of(fonts, m);
        px = px == 0 ? alone : std::min(px, alone);
        min_px = std::max(min_px, m.min_px);
    }
    auto all_fit = [&](int size) {
        for (const Text_request& m : row.members) {
            if (!m.best_fit) continue;
            const Text_block b = Lay_out_text(fonts, m.text, size, m.bold, m.wrap ? m.box_w : 0);
            if (b.w > m.box_w || b.h > m.box_h) return false;
        }
        return true;
    };
    while (px > min_px && !all_fit(px)) --px;
    row.px = std::max(px, 1);
    return row.px;
}

int Tree_painter::Size_of(Font_chain& fonts, const Text_request& t) {
    if (t.row) return Row_size(fonts, *t.row);
    return t.best_fit ? Best_fit_size(fonts, t.text, t.px, t.bold, t.wrap, t.box_w, t.box_h, t.min_px) : t.px;
}

std::vector<std::optional<Drawn_label>> Lay_out_labels(Font_chain& fonts, const std::vector<Placed>& items) {
    const Tree_painter::Size_rows rows = Tree_painter::Rows_of(items);
    std::vector<std::optional<Drawn_label>> out(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Placed& p = items[i];
        std::string key;
        Tree_painter::Text_request t;
        if (!p.object->text() || !Tree_painter::Text_of(p, key, t, &rows)) continue;
        Drawn_label d;
        d.px = Tree_painter::Size_of(fonts, t);
        d.min_px = t.min_px;
        d.box_w = t.box_w;
        d.box_h = t.box_h;
        d.block = Lay_out_text(fonts, t.text, d.px, t.bold, t.wrap ? t.box_w : 0);
        out[i] = std::move(d);
    }
    return out;
}

std::vector<SDL_Surface*> Draw_labels(Font_chain& fonts, const std::vector<Placed>& items) {
    const Tree_painter::Size_rows rows = Tree_painter::Rows_of(items);
    std::vector<SDL_Surface*> out(items.size(), nullptr);
    for (size_t i = 0; i < items.size(); ++i) {
        std::string key;
        Tree_painter::Text_request t;
        if (items[i].object->text() && Tree_painter::Text_of(items[i], key, t, &rows))
            out[i] = Tree_painter::Make_text(fonts, t);
    }
    return out;
}

SDL_Surface* Tree_painter::Make_text(Font_chain& fonts, const Text_request& t) {
    int size = Size_of(fonts, t);
    Text_block b = Lay_out_text(fonts, t.text, size, t.bold, t.wrap ? t.box_w : 0);
    for (auto& line : b.lines) {
        int shift = t.align == engine::Align::left    ? 0
                    : t.align == engine::Align::right ? b.w - line.w
                                                      : (b.w - line.w) / 2;
        for (auto& piece : line.pieces) piece.x += shift;
    }
    return Render_text(fonts, b, size, t.bold);
}

void Tree_painter::Draw_text(const Placed& p) {
    std::string key;
    Text_request request;
    if (!Text_of(p, key, request)) return;
    Entry* e = Lookup(key);
    if (!e) e = Store(key, Make_text(*fonts_, request));
    if (!e) return;
    e->drawn = frame_;
    const engine::Text_label& t = *p.object->text();
    const SDL_Rect dst = Text_place(p, e->w, e->h);
    SDL_Color c = Apply(t.Col(), Look_of(p));
    if (!e->tex && e->surface && Draw_surface(e->surface, nullptr, dst, c)) return;
    if (!Texture_of(*e)) return;
    SDL_SetTextureColorMod(e->tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->tex, c.a);
    SDL_RenderCopy(r_, e->tex, nullptr, &dst);
}

// A frame that cannot be written (a scale, a target): as a texture from now on.
SDL_Texture* Tree_painter::Texture_of(Entry& e) {
    if (e.tex || !e.surface) return e.tex;
    e.tex = SDL_CreateTextureFromSurface(r_, e.surface);
    if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    return e.tex;
}

bool Tree_painter::Draw_surface(SDL_Surface* s, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color c,
                                SDL_BlendMode blend) {
    SDL_Rect area;
    SDL_Surface* frame = Direct_frame(area);
    if (!frame) return false;
    SDL_Rect shown;
    if (!SDL_IntersectRect(&area, &dst, &shown)) return true;
    const int sx = (src ? src->x : 0) - dst.x, sy = (src ? src->y : 0) - dst.y;
    const bool modulated = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    if (modulated && blend == SDL_BLENDMODE_BLEND && !SDL_MUSTLOCK(frame)) {
        // SDL's blender for a modulated blit works out every pixel with the
        // blit's options on the way: ours, a row a call (see Blend_row).
        static void (*volatile const row)(uint32_t*, const uint32_t*, int, SDL_Color, bool) = Blend_modulated_row;
        const bool alpha = frame->format->format == SDL_PIXELFORMAT_ARGB8888;
        for (int y = shown.y; y < shown.y + shown.h; ++y)
            row(reinterpret_cast<uint32_t*>(static_cast<Uint8*>(frame->pixels) + size_t(y) * size_t(frame->pitch)) +
                    shown.x,
                reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(s->pixels) +
                                                  size_t(y + sy) * size_t(s->pitch)) +
                    (shown.x + sx),
                shown.w, c, alpha);
        return true;
    }
    // SDL's own blit, as the renderer would have made it from the texture,
    // inside the renderer's clip (the frame's own clip is the renderer's).
    const SDL_Rect clip = frame->clip_rect;
    SDL_SetClipRect(frame, &area);
    SDL_SetSurfaceColorMod(s, c.r, c.g, c.b);
    SDL_SetSurfaceAlphaMod(s, c.a);
    SDL_SetSurfaceBlendMode(s, blend);
    SDL_Rect at = dst;
    const bool ok = SDL_BlitSurface(s, src, frame, &at) == 0;
    SDL_SetClipRect(frame, &clip);
    return ok;
}

void Tree_painter::Draw_slider(const Placed& p) {
    const engine::Slider& s = *p.object->slider();
    SDL_Rect box = Round(p.box);
    if (box.w <= 0 || box.h <= 0) return;
    Look look = Look_of(p);
    float span = s.Max() - s.Min();
    float t = span > 0 ? (s.Value() - s.Min()) / span : 0;
    int knob = std::max(4, std::min(box.h, box.w / 4));
    int bar_h = std::max(2, box.h * 3 / 10);
    int travel = box.w - knob;
    int knob_x = box.x + int(std::lround(t * float(travel)));
    SDL_Rect track{box.x, box.y + (box.h - bar_h) / 2, box.w, bar_h};
    Draw_flat(track, bar_h / 2.f, Apply({0.12f, 0.09f, 0.07f, 1}, look));
    SDL_Rect filled{track.x, track.y, knob_x - box.x + knob / 2, bar_h};
    Draw_flat(filled, bar_h / 2.f, Apply(s.fill, look));
    SDL_Rect k{knob_x, box.y + (box.h - knob) / 2, knob, knob};
    Draw_flat(k, knob / 2.f, Apply({0.96f, 0.92f, 0.84f, 1}, look));
}

// Drawn in screen pixels each frame, never as a stretched picture, so the
// lines stay sharp at any window size.
void Tree_painter::Draw_chart(const Placed& p) {
    const engine::Chart& c = *p.object->chart();
    const Px_rect& b = p.box;
    if (b.w <= 0 || b.h <= 0) return;
    const float span = c.High() - c.Low();
    auto y_of = [&](float v) {
        const float t = span > 0 ? (v - c.Low()) / span : 0.5f;
        return b.y + b.h - std::clamp(t, 0.f, 1.f) * b.h;
    };
    const Look look = Look_of(p);
    SDL_Color rule = Apply(c.rule, look);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, rule.r, rule.g, rule.b, rule.a);
    const int rule_px = std::max(1, int(std::lround(2 * p.scale)));
    for (float v : c.Rules()) {
        SDL_FRect r{b.x, std::round(y_of(v) - rule_px / 2.f), b.w, float(rule_px)};
        SDL_RenderFillRectF(r_, &r);
    }
    const std::vector<float>& v = c.Values();
    if (v.empty()) return;
    const SDL_Color line = Apply(c.Line(), look);
    const float half = std::max(1.f, c.thickness * p.scale / 2);
    auto x_of = [&](size_t i) { return v.size() < 2 ? b.x + b.w : b.x + b.w * float(i) / float(v.size() - 1); };
    // Each step is a band of two triangles.
    chart_vertices_.clear();
    for (size_t i = 1; i < v.size(); ++i) {
        const float x0 = x_of(i - 1), y0 = y_of(v[i - 1]), x1 = x_of(i), y1 = y_of(v[i]);
        const float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
        if (len <= 0) continue;
        const float nx = -dy / len * half, ny = dx / len * half;
        // Each band reaches half a width past its ends, so neighbours overlap
        // and no seam shows between them.
        const float ex = dx / len * half, ey = dy / len * half;
        const float ax = x0 - ex, ay = y0 - ey, bx = x1 + ex, by = y1 + ey;
        const SDL_FPoint q[4] = {{ax + nx, ay + ny}, {ax - nx, ay - ny}, {bx + nx, by + ny}, {bx - nx, by - ny}};
        for (int k : {0, 1, 2, 2, 1, 3}) chart_vertices_.push_back({q[k], line, {0, 0}});
    }
    if (!chart_vertices_.empty())
        SDL_RenderGeometry(r_, nullptr, chart_vertices_.data(), int(chart_vertices_.size()), nullptr, 0);
    const int rad = std::max(2, int(std::lround(c.dot * p.scale)));
    if (Entry* dot = Circle(rad); dot && Texture_of(*dot)) {
        SDL_SetTextureColorMod(dot->tex, line.r, line.g, line.b);
        SDL_SetTextureAlphaMod(dot->tex, line.a);
        const SDL_FRect d{x_of(v.size() - 1) - float(rad), y_of(v.back()) - float(rad), 2.f * float(rad), 2.f * float(rad)};
        SDL_RenderCopyF(r_, dot->tex, nullptr, &d);
    }
}

void Tree_painter::Draw_object(const Placed& p) {
    if (p.object->image()) Draw_image(p, Apply(p.object->image()->Drawn(), Look_of(p)));
    if (p.object->slider()) Draw_slider(p);
    if (p.object->chart()) Draw_chart(p);
    if (p.object->text()) Draw_text(p);
}

// The pixels an object may touch, before its clip; as far as its clip when
// that is not known yet (a text not rendered yet).
SDL_Rect Tree_painter::Reach(const Placed& p) {
    SDL_Rect r = Round(p.box);
    int grow = 1;
    if (const engine::Chart* c = p.object->chart()) grow = Chart_overhang(*c, p.scale);
    r = {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
    if (p.object->text()) {
        std::string key;
        Text_request request;
        if (Text_of(p, key, request)) {
            auto it = cache_.find(key);
            if (it == cache_.end()) return Round(p.clip);
            const SDL_Rect dst = Text_place(p, it->second.w, it->second.h);
            SDL_UnionRect(&r, &dst, &r);
        }
    }
    return r;
}

// What drawing `p` replaces outright, whatever was under it: an opaque fill
// (of a rounded one, only the cross between its blended corners) or an
// opaque picture drawn unfaded.
void Tree_painter::Covers(const Placed& p, std::vector<SDL_Rect>& out) {
    const engine::Image* im = p.object->image();
    if (!im || Apply(im->Drawn(), Look_of(p)).a != 255) return;
    const SDL_Rect box = Round(p.box), clip = Round(p.clip);
    if (box.w <= 0 || box.h <= 0) return;
    auto add = [&](const SDL_Rect& r) {
        SDL_Rect in;
        if (SDL_IntersectRect(&r, &clip, &in)) out.push_back(in);
    };
    if (im->Sprite().empty()) {
        const int rad = std::min({int(std::lround(im->Corner() * p.scale)), box.w / 2, box.h / 2});
        if (rad < 2) {
            add(box);
            return;
        }
        add({box.x + rad, box.y, box.w - 2 * rad, box.h});
        add({box.x, box.y + rad, box.w, box.h - 2 * rad});
        return;
    }
    SDL_Rect dst;
    int w = 0, h = 0;
    if (!Sprite_place(p, dst, w, h)) return;
    auto it = cache_.find(Sprite_key(im->Sprite(), w, h, im->Keep_aspect()));
    if (it != cache_.end() && it->second.opaque) add(dst);
}

// Whether drawing `p` in pieces, each under its own clip, gives the pixels
// of drawing it whole: fills and unscaled copies do; a stretched picture's
// samples and a chart's triangles might shift at a piece's edge.
bool Tree_painter::Clips_exactly(const Placed& p) {
    if (p.object->chart()) return false;
    const engine::Image* im = p.object->image();
    if (!im || im->Sprite().empty()) return true;
    SDL_Rect dst;
    int w = 0, h = 0;
    if (!Sprite_place(p, dst, w, h)) return true;
    auto it = cache_.find(Sprite_key(im->Sprite(), w, h, im->Keep_aspect()));
    return it != cache_.end() && it->second.w == dst.w && it->second.h == dst.h;
}

bool Tree_painter::Unpacks_into_frame(const Placed& p) {
    const engine::Image* im = p.object->image();
    if (!readable_textures_ || !im || im->Sprite().empty()) return false;
    SDL_Rect dst;
    int w = 0, h = 0;
    if (!Sprite_place(p, dst, w, h)) return false;
    auto it = cache_.find(Sprite_key(im->Sprite(), w, h, im->Keep_aspect()));
    return it != cache_.end() && it->second.packed && !it->second.tex;
}

// A covered object's textures count as drawn: the cache keeps and saves
// what the screen still holds.
void Tree_painter::Touch(const Placed& p) {
    if (const engine::Image* im = p.object->image()) {
        SDL_Rect dst;
        int w = 0, h = 0;
        if (im->Sprite().empty()) {
            const SDL_Rect box = Round(p.box);
            const int rad = std::min({int(std::lround(im->Corner() * p.scale)), box.w / 2, box.h / 2});
            if (rad >= 2) Lookup("C|" + std::to_string(rad));
        } else if (Sprite_place(p, dst, w, h)) {
            if (Entry* e = Lookup(Sprite_key(im->Sprite(), w, h, im->Keep_aspect()))) e->drawn = frame_;
        }
    }
    if (p.object->text()) {
        std::string key;
        Text_request request;
        if (Text_of(p, key, request))
            if (Entry* e = Lookup(key)) e->drawn = frame_;
    }
}

// From the last object back: what the objects drawn after each one cover is
// cut from its reach; what is left is where it shows.
void Tree_painter::Plan(const std::vector<Placed>& items) {
    shows_.assign(items.size(), {});
    pieces_.clear();
    covers_.clear();
    if (!skip_covered) return;
    for (size_t i = items.size(); i-- > 0;) {
        const Placed& p = items[i];
        if (p.clip.Empty()) continue;
        Shows& shows = shows_[i];
        const SDL_Rect reach = Reach(p), clip = Round(p.clip);
        SDL_Rect left;
        if (!SDL_IntersectRect(&reach, &clip, &left)) {
            shows.how = Shows::none;
        } else {
            cut_.assign(1, left);
            bool cut = false;
            for (size_t c = 0; c < covers_.size() && !cut_.empty() && cut_.size() <= max_pieces; ++c) {
                const SDL_Rect& cover = covers_[c];
                for (size_t k = 0; k < cut_.size();) {
                    SDL_Rect over;
                    if (!SDL_IntersectRect(&cut_[k], &cover, &over)) {
                        ++k;
                        continue;
                    }
                    // The piece minus the cover: the bands above and below,
                    // then left and right of it (none of them meets the cover).
                    cut = true;
                    const SDL_Rect r = cut_[k];
                    cut_[k] = cut_.back();
                    cut_.pop_back();
                    if (over.y > r.y) cut_.push_back({r.x, r.y, r.w, over.y - r.y});
                    if (over.y + over.h < r.y + r.h)
                        cut_.push_back({r.x, over.y + over.h, r.w, r.y + r.h - over.y - over.h});
                    if (over.x > r.x) cut_.push_back({r.x, over.y, over.x - r.x, over.h});
                    if (over.x + over.w < r.x + r.w)
                        cut_.push_back({over.x + over.w, over.y, r.x + r.w - over.x - over.w, over.h});
                }
            }
            if (cut_.empty()) {
                shows.how = Shows::none;
            } else if (cut && cut_.size() <= max_pieces && Clips_exactly(p)) {
                shows.how = Shows::pieces;
                shows.first = pieces_.size();
                shows.count = cut_.size();
                pieces_.insert(pieces_.end(), cut_.begin(), cut_.end());
            }
        }
        // A cover inside another cuts nothing more; the largest are cut
        // first, so small ones do not break a piece up before a panel
        // takes it whole.
        cut_.clear();
        Covers(p, cut_);
        for (const SDL_Rect& c : cut_) {
            if (std::any_of(covers_.begin(), covers_.end(), [&](const SDL_Rect& o) { return Inside(c, o); }))
                continue;
            std::erase_if(covers_, [&](const SDL_Rect& o) { return Inside(o, c); });
            auto at = std::find_if(covers_.begin(), covers_.end(), [&](const SDL_Rect& o) { return Area(o) < Area(c); });
            covers_.insert(at, c);
        }
    }
}

void Tree_painter::Draw(const std::vector<Placed>& items) {
    ++frame_;
    Collect();
    if (first_draw_) Trace_start("collected");
    // A face came in that texts drawn before asked for: they are drawn again.
    if (fonts_ && fonts_->Generation() != fonts_generation_) {
        fonts_generation_ = fonts_->Generation();
        Drop_texts();
    }
    // What the frame needs and nobody made yet (every new screen but the first).
    rows_ = Rows_of(items);
    Start_jobs(items, fonts_ready_);
    Collect();
    SDL_RenderSetClipRect(r_, nullptr);
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(r_, &out_w, &out_h);
    if (first_draw_) Trace_start("made");
    Plan(items);
    // An opaque picture or fill over the whole screen (a scene's background)
    // writes every pixel the backdrop would: no clearing pass first.
    const SDL_Rect screen{0, 0, out_w, out_h};
    if (std::none_of(covers_.begin(), covers_.end(), [&](const SDL_Rect& c) { return Inside(screen, c); })) {
        SDL_SetRenderDrawColor(r_, 0x17, 0x11, 0x0e, 255);
        SDL_RenderClear(r_);
    }
    left_out_ = in_pieces_ = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Placed& p = items[i];
        if (p.clip.Empty()) continue;
        const Shows& shows = shows_[i];
        if (shows.how == Shows::none) {
            if (p.object->image() || p.object->text() || p.object->slider() || p.object->chart()) ++left_out_;
            Touch(p);
            continue;
        }
        // A picture unpacked into the frame is unpacked from its first row
        // for every piece: drawn whole once instead (what covers it is drawn
        // over it later), the same pixels.
        if (shows.how == Shows::pieces && !Unpacks_into_frame(p)) {
            ++in_pieces_;
            for (size_t k = 0; k < shows.count; ++k) {
                SDL_RenderSetClipRect(r_, &pieces_[shows.first + k]);
                Draw_object(p);
            }
            continue;
        }
        SDL_Rect clip = Round(p.clip);
        bool full = clip.x <= 0 && clip.y <= 0 && clip.w >= out_w && clip.h >= out_h;
        SDL_RenderSetClipRect(r_, full ? nullptr : &clip);
        Draw_object(p);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    Evict();
    // A picture this frame did not show was made for a passing size: not
    // worth a place on disk.
    std::erase_if(unsaved_, [&](Unsaved& u) {
        if (u.entry.empty()) return false;
        auto it = cache_.find(u.entry);
        if (it != cache_.end() && it->second.drawn == frame_) return false;
        Done(u);
        return true;
    });
    if (first_draw_) Trace_start("drawn");
    first_draw_ = false;
}

}  // namespace platform
