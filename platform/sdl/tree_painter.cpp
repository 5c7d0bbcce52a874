#include "platform/sdl/tree_painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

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
    return std::strtof(tag.c_str() + at + 1, nullptr);
}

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

Tree_painter::Tree_painter(SDL_Renderer* r, Font_chain& fonts, std::string assets_dir)
    : r_(r), fonts_(fonts), assets_(std::move(assets_dir)) {}

Tree_painter::~Tree_painter() {
    for (auto& [k, e] : cache_) SDL_DestroyTexture(e.tex);
}

Tree_painter::Entry* Tree_painter::Lookup(const std::string& key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return &it->second;
}

Tree_painter::Entry* Tree_painter::Store(const std::string& key, SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    Entry e;
    e.tex = t;
    e.w = s->w;
    e.h = s->h;
    e.bytes = size_t(s->w) * size_t(s->h) * 4;
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    lru_.push_front(key);
    e.lru = lru_.begin();
    bytes_ += e.bytes;
    return &(cache_[key] = e);
}

void Tree_painter::Evict() {
    while (bytes_ > budget_bytes && lru_.size() > 1) {
        auto it = cache_.find(lru_.back());
        bytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.tex);
        cache_.erase(it);
        lru_.pop_back();
    }
}

const std::string* Tree_painter::Svg_text(const std::string& name) {
    auto [it, fresh] = svgs_.try_emplace(name);
    Svg& s = it->second;
    if (fresh) {
        std::ifstream f(assets_ + "/" + name + ".svg", std::ios::binary);
        if (f) {
            std::ostringstream ss;
            ss << f.rdbuf();
            s.text = ss.str();
            s.found = true;
            Svg_size(s.text, s.w, s.h);
        } else {
            std::fprintf(stderr, "chainhold: no picture %s/%s.svg\n", assets_.c_str(), name.c_str());
        }
    }
    return s.found ? &s.text : nullptr;
}

Tree_painter::Entry* Tree_painter::Sprite(const std::string& name, int w, int h, bool keep_aspect) {
    std::string key = Sprite_key(name, w, h, keep_aspect);
    if (Entry* e = Lookup(key)) return e;
    const std::string* svg = Svg_text(name);
    if (!svg) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), int(svg->size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return Store(key, s);
}

Tree_painter::Entry* Tree_painter::Circle(int radius) {
    std::string key = "C|" + std::to_string(radius);
    if (Entry* e = Lookup(key)) return e;
    int d = radius * 2;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(d) + "\" height=\"" +
                      std::to_string(d) + "\"><circle cx=\"" + std::to_string(radius) + "\" cy=\"" +
                      std::to_string(radius) + "\" r=\"" + std::to_string(radius) +
                      "\" fill=\"#ffffff\"/></svg>";
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, d, d);
    SDL_RWclose(rw);
    return Store(key, s);
}

void Tree_painter::Draw_flat(const SDL_Rect& r, float radius_px, SDL_Color c) {
    if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
    int rad = std::min({int(std::lround(radius_px)), r.w / 2, r.h / 2});
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    Entry* circle = rad >= 2 ? Circle(rad) : nullptr;
    if (!circle) {
        SDL_RenderFillRect(r_, &r);
        return;
    }
    // Nine pieces: four quarter circles and three bands that never overlap,
    // so a translucent colour stays even.
    SDL_SetTextureColorMod(circle->tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(circle->tex, c.a);
    const SDL_Rect corners_src[4] = {{0, 0, rad, rad}, {rad, 0, rad, rad}, {0, rad, rad, rad}, {rad, rad, rad, rad}};
    const SDL_Rect corners_dst[4] = {{r.x, r.y, rad, rad},
                                     {r.x + r.w - rad, r.y, rad, rad},
                                     {r.x, r.y + r.h - rad, rad, rad},
                                     {r.x + r.w - rad, r.y + r.h - rad, rad, rad}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopy(r_, circle->tex, &corners_src[i], &corners_dst[i]);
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
    return true;
}

std::string Tree_painter::Sprite_key(const std::string& name, int w, int h, bool keep_aspect) {
    return "S|" + name + "|" + std::to_string(w) + "x" + std::to_string(h) + (keep_aspect ? "k" : "");
}

// Rasterising SVG is most of the cost of a new screen, and each picture is
// independent: the ones this frame lacks are made on all cores at once.
void Tree_painter::Prepare_sprites(const std::vector<Placed>& items) {
    struct Job {
        std::string key;
        const std::string* svg;
        int w, h;
        SDL_Surface* out = nullptr;
    };
    std::vector<Job> jobs;
    for (const Placed& p : items) {
        if (!p.object->image() || p.clip.Empty()) continue;
        SDL_Rect dst;
        int w = 0, h = 0;
        if (!Sprite_place(p, dst, w, h)) continue;
        const engine::Image& im = *p.object->image();
        std::string key = Sprite_key(im.Sprite(), w, h, im.Keep_aspect());
        if (cache_.count(key) ||
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; }))
            continue;
        jobs.push_back({key, &svgs_[im.Sprite()].text, w, h});
    }
    if (jobs.empty()) return;
    auto rasterise = [](Job& j) {
        SDL_RWops* rw = SDL_RWFromConstMem(j.svg->data(), int(j.svg->size()));
        j.out = IMG_LoadSizedSVG_RW(rw, j.w, j.h);
        SDL_RWclose(rw);
    };
    size_t workers = std::min<size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (size_t t = 1; t < workers; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < jobs.size();) rasterise(jobs[i]);
        });
    for (size_t i; (i = next++) < jobs.size();) rasterise(jobs[i]);
    for (auto& t : pool) t.join();
    for (Job& j : jobs) Store(j.key, j.out);   // textures are made on this thread only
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
    Entry* e = Sprite(im.Sprite(), want_w, want_h, im.Keep_aspect());
    if (!e) return;
    SDL_SetTextureColorMod(e->tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(e->tex, tint.a);
    SDL_RenderCopy(r_, e->tex, nullptr, &dst);
}

void Tree_painter::Draw_text(const Placed& p) {
    const engine::Text_label& t = *p.object->text();
    if (t.Text().empty()) return;
    SDL_Rect box = Round(p.box);
    if (box.w <= 0 || box.h <= 0) return;
    int px = std::max(1, int(std::lround(float(t.Font_size()) * p.scale)));
    std::string key = "T|" + std::to_string(px) + (t.Bold() ? "b" : "") + (t.Wrap() ? "w" : "") +
                      (t.Best_fit() ? "f" + std::to_string(box.h) : "") + "|" + std::to_string(box.w) + "|" +
                      std::to_string(int(t.Alignment())) + "|" + t.Text();
    Entry* e = Lookup(key);
    if (!e) {
        int size = px;
        if (t.Best_fit()) {
            int min_px = std::max(1, int(std::lround(10 * p.scale)));
            size = Best_fit_size(fonts_, t.Text(), px, t.Bold(), t.Wrap(), box.w, box.h, min_px);
        }
        Text_block b = Lay_out_text(fonts_, t.Text(), size, t.Bold(), t.Wrap() ? box.w : 0);
        for (auto& line : b.lines) {
            int shift = t.Alignment() == engine::Align::left    ? 0
                        : t.Alignment() == engine::Align::right ? b.w - line.w
                                                                : (b.w - line.w) / 2;
            for (auto& piece : line.pieces) piece.x += shift;
        }
        e = Store(key, Render_text(fonts_, b, size, t.Bold()));
        if (!e) return;
    }
    SDL_Rect dst{box.x, box.y, e->w, e->h};
    if (t.Alignment() == engine::Align::center) dst.x = box.x + (box.w - e->w) / 2;
    if (t.Alignment() == engine::Align::right) dst.x = box.x + box.w - e->w;
    if (t.Vertical() == engine::Align::center) dst.y = box.y + (box.h - e->h) / 2;
    if (t.Vertical() == engine::Align::right) dst.y = box.y + box.h - e->h;
    SDL_Color c = Apply(t.Col(), Look_of(p));
    SDL_SetTextureColorMod(e->tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->tex, c.a);
    SDL_RenderCopy(r_, e->tex, nullptr, &dst);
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

void Tree_painter::Draw(const std::vector<Placed>& items) {
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0x17, 0x11, 0x0e, 255);
    SDL_RenderClear(r_);
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(r_, &out_w, &out_h);
    Prepare_sprites(items);
    for (const Placed& p : items) {
        if (p.clip.Empty()) continue;
        SDL_Rect clip = Round(p.clip);
        bool full = clip.x <= 0 && clip.y <= 0 && clip.w >= out_w && clip.h >= out_h;
        SDL_RenderSetClipRect(r_, full ? nullptr : &clip);
        if (p.object->image()) Draw_image(p, Apply(p.object->image()->Drawn(), Look_of(p)));
        if (p.object->slider()) Draw_slider(p);
        if (p.object->text()) Draw_text(p);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    Evict();
}

}  // namespace platform
