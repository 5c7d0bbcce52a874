// The painter's store of textures: what is drawn is kept per key, the least
// recently drawn go beyond the budget; pictures are made on worker threads
// ahead of a new screen (Prefetch) and written to the disk cache by a
// background writer. The drawing itself is in tree_painter.cpp.
#include "platform/sdl/tree_painter.h"
#include "platform/sdl/canvas_frame.h"
#include "platform/sdl/start_trace.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <tuple>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Copies the rows of `s` to `dst`, and hands the pages of `s` already copied
// back to the system as it goes (`s` is freed next), so that a full-screen
// picture and its texture never both take their whole size in memory.
void Copy_releasing(SDL_Surface* s, Uint8* dst, int dst_pitch) {
    const size_t row = size_t(s->w) * 4;
    auto* src = static_cast<Uint8*>(s->pixels);
    const int step = std::max(1, int((size_t(1) << 20) / size_t(s->pitch)));   // about 1 MiB a time
#if defined(__linux__)
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const bool release = !(s->flags & SDL_PREALLOC) && page > 0;
#endif
    for (int y0 = 0; y0 < s->h; y0 += step) {
        const int y1 = std::min(s->h, y0 + step);
        if (size_t(s->pitch) == row && size_t(dst_pitch) == row)
            std::memcpy(dst + size_t(y0) * row, src + size_t(y0) * row, row * size_t(y1 - y0));
        else
            for (int y = y0; y < y1; ++y)
                std::memcpy(dst + size_t(y) * size_t(dst_pitch), src + size_t(y) * size_t(s->pitch), row);
#if defined(__linux__)
        if (release) {
            uintptr_t a = (uintptr_t(src + size_t(y0) * size_t(s->pitch)) + page - 1) & ~(page - 1);
            uintptr_t b = uintptr_t(src + size_t(y1) * size_t(s->pitch)) & ~(page - 1);
            if (b > a) madvise(reinterpret_cast<void*>(a), b - a, MADV_DONTNEED);
        }
#endif
    }
}

// A whole file's bytes, false when it cannot be read; through stdio, whose
// code a page has compiled already (the raster cache reads with it), where a
// stream would bring much more of its own on the first frame.
bool Read_file(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    bool ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(size_t(size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    return ok;
}

bool Readable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Where the build put the rasters it made (empty: none).
std::string Shipped_dir() {
    if (char* base = SDL_GetBasePath()) {
        std::string b = base;
        SDL_free(base);
        for (std::string d : {b + "prerendered", b + "../share/chainhold/prerendered"})
            if (Readable(d + "/.made")) return d;
    }
    return {};
}

// The build put the first screens' texts among them too (prerender.sh --texts).
bool Has_texts(const std::string& shipped) {
    return !shipped.empty() && Readable(shipped + "/.texts");
}

}  // namespace

Tree_painter::Tree_painter(std::string assets_dir, std::string cache_dir)
    : assets_(std::move(assets_dir)), disk_(cache_dir), shipped_(Shipped_dir(), true),
      texts_disk_(cache_dir.empty() ? std::string() : cache_dir + "-text"), shipped_texts_(Has_texts(shipped_.Dir())) {}

Tree_painter::~Tree_painter() {
    for (auto& t : workers_) t.join();
    for (auto& j : sprite_jobs_) SDL_FreeSurface(j.out.surface);
    for (auto& j : text_jobs_) SDL_FreeSurface(j.out);
    // What the last frame showed is what the next start shows first.
    Save_rasters();
    {
        std::lock_guard<std::mutex> lock(write_mutex_);
        write_stop_ = true;
    }
    write_wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    for (auto& u : unsaved_) Done(u);
    for (auto& [k, e] : cache_) Drop(e);
}

void Tree_painter::Drop(Entry& e) {
    if (e.tex) SDL_DestroyTexture(e.tex);
    SDL_FreeSurface(e.surface);
    e.tex = nullptr;
    e.surface = nullptr;
}

Tree_painter::Entry* Tree_painter::Lookup(const std::string& key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return &it->second;
}


Tree_painter::Entry* Tree_painter::Store(const std::string& key, SDL_Surface* s, bool keep_surface,
                                         std::optional<bool> opaque, bool as_surface) {
    if (!s) return nullptr;
    Entry* old = Lookup(key);   // made twice: a prefetch the frame did not need
    // A surface the software renderer would only copy into a texture of the
    // same format, to blit that into the frame: blitted from where it is.
    const bool kept = !old && as_surface && !keep_surface && readable_textures_ &&
                      s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s);
    SDL_Texture* t = old || kept ? nullptr : SDL_CreateTextureFromSurface(r_, s);
    Entry e;
    e.tex = t;
    e.w = s->w;
    e.h = s->h;
    e.bytes = size_t(s->w) * size_t(s->h) * 4;
    e.opaque = !old && (opaque ? *opaque : Fully_opaque(s));
    if (kept) e.surface = s;
    else if (!keep_surface) SDL_FreeSurface(s);
    if (old) return old;
    if (!t && !e.surface) return nullptr;
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    lru_.push_front(key);
    e.lru = lru_.begin();
    bytes_ += e.bytes;
    return &(cache_[key] = e);
}

// A picture fresh from the rasteriser is kept until it can go to disk.
Tree_painter::Entry* Tree_painter::Store_raster(const std::string& key, Raster r, bool as_surface) {
    const bool had = cache_.count(key) != 0;
    const bool save = !r.from_cache && disk_.Enabled() && !had;
    if (!r.packed.bytes.empty()) {
        if (readable_textures_ && !had) return Store_packed(key, r, save);
        r.surface = Unpack(r.packed);   // a renderer of textures only: drawn as any other
        if (save && r.surface) {
            Entry* e = Store(key, r.surface, false, true);
            if (e) unsaved_.push_back(Packed_unsaved(key, r.key, std::make_shared<Packed>(std::move(r.packed))));
            return e;
        }
        r.packed = {};
    }
    if (!r.surface) return nullptr;
    if (readable_textures_ && int64_t(r.surface->w) * r.surface->h > big_picture_pixels && !had)
        if (Entry* e = Store_big(key, r, save)) return e;
    // A big raster was looked at on its worker, a cached one when stored;
    // any other is looked at here.
    Entry* e = Store(key, r.surface, save, r.opaque_known ? std::optional<bool>(r.opaque) : std::nullopt, as_surface);
    if (!save) return e;
    if (e) unsaved_.push_back({key, std::move(r), nullptr, nullptr});
    else SDL_FreeSurface(r.surface);
    return e;
}

// A full-screen picture takes its size twice while its surface is copied to a
// texture, and once more while the disk writer keeps the surface. With the
// software renderer a texture is plain memory: the surface is released page
// by page as it is copied, and the writer reads the texture itself.
Tree_painter::Entry* Tree_painter::Store_big(const std::string& key, Raster& r, bool save) {
    SDL_Surface* s = r.surface;
    SDL_Texture* t = SDL_CreateTexture(r_, raster_format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    void* px = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &px, &pitch) != 0) {
        if (t) SDL_DestroyTexture(t);
        return nullptr;   // the usual way
    }
    Copy_releasing(s, static_cast<Uint8*>(px), pitch);
    SDL_UnlockTexture(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    Entry e;
    e.tex = t;
    e.w = s->w;
    e.h = s->h;
    e.bytes = size_t(s->w) * size_t(s->h) * 4;
    e.opaque = r.opaque;
    if (save)
        if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(px, s->w, s->h, 32, pitch, raster_format)) {
            e.saving = std::make_shared<std::atomic<bool>>(true);
            Raster v;
            v.surface = view;
            v.key = r.key;
            unsaved_.push_back({key, std::move(v), e.saving, nullptr});
        }
    SDL_FreeSurface(s);
    r.surface = nullptr;
    lru_.push_front(key);
    e.lru = lru_.begin();
    bytes_ += e.bytes;
    return &(cache_[key] = e);
}

Tree_painter::Unsaved Tree_painter::Packed_unsaved(const std::string& entry, const std::string& disk_key,
                                                   std::shared_ptr<const Packed> packed) {
    Unsaved u;
    u.entry = entry;
    u.raster.key = disk_key;
    u.packed = std::move(packed);
    return u;
}

Tree_painter::Entry* Tree_painter::Store_packed(const std::string& key, Raster& r, bool save) {
    Entry e;
    e.w = r.packed.w;
    e.h = r.packed.h;
    e.bytes = r.packed.bytes.size();
    e.opaque = true;
    e.packed = std::make_shared<Packed>(std::move(r.packed));
    if (save) unsaved_.push_back(Packed_unsaved(key, r.key, e.packed));
    lru_.push_front(key);
    e.lru = lru_.begin();
    bytes_ += e.bytes;
    return &(cache_[key] = e);
}

// A texture for a packed picture, for when it is drawn other than as it is
// (faded, tinted, stretched): kept beside the packed pixels from then on.
bool Tree_painter::Give_texture(Entry& e) {
    if (e.tex) return true;
    if (!e.packed) return Texture_of(e) != nullptr;
    SDL_Surface* s = Unpack(*e.packed);
    if (!s) return false;
    e.tex = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    if (!e.tex) return false;
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    const size_t more = size_t(e.w) * size_t(e.h) * 4;
    e.bytes += more;
    bytes_ += more;
    return true;
}

SDL_Surface* Tree_painter::Direct_frame(SDL_Rect& area) {
    if (!readable_textures_ || SDL_GetRenderTarget(r_)) return nullptr;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r_, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(r_, &view);
    if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0) return nullptr;
    // What the renderer has queued goes first: what is written lands on top of it.
    SDL_RenderFlush(r_);
    SDL_Window* window = target_ ? nullptr : SDL_RenderGetWindow(r_);
    SDL_Surface* frame = target_ ? target_ : window ? SDL_GetWindowSurface(window) : nullptr;
    if (!frame || (frame->format->format != SDL_PIXELFORMAT_ARGB8888 && frame->format->format != SDL_PIXELFORMAT_RGB888))
        return nullptr;
    area = {0, 0, frame->w, frame->h};
    if (SDL_RenderIsClipEnabled(r_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(r_, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) area = {0, 0, 0, 0};
    }
    return frame;
}

// The picture unpacked row by row into the window's own pixels, inside the
// renderer's clip: what copying its texture would have given, without the
// texture. Only as it is, opaque, at its own size, onto the software
// renderer's frame; false otherwise.
bool Tree_painter::Draw_packed(const Entry& e, const SDL_Rect& dst, SDL_Color tint) {
    if (!e.packed || !e.opaque || tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255 || dst.w != e.w ||
        dst.h != e.h)
        return false;
    SDL_Rect area;
    SDL_Surface* frame = Direct_frame(area);
    if (!frame) return false;
    SDL_Rect shown;
    if (!SDL_IntersectRect(&area, &dst, &shown)) return true;
    if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return false;
    auto* px = static_cast<Uint8*>(frame->pixels);
    const size_t pitch = size_t(frame->pitch), from = size_t(shown.x - dst.x), bytes = size_t(shown.w) * 4;
    // Whole rows of the frame, all of the picture: unpacked where it goes,
    // each row equal to the one above copied from the frame itself.
    if (dst.x == 0 && frame->w == e.w && pitch == size_t(e.w) * 4 && SDL_RectEquals(&shown, &dst)) {
        const bool ok = Unpack_pixels(e.packed->bytes.data(), e.packed->bytes.size(),
                                      reinterpret_cast<uint32_t*>(px + size_t(dst.y) * pitch), size_t(e.w) * size_t(e.h),
                                      size_t(e.w));
        if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
        return ok;
    }
    const bool ok = Unpack_rows(*e.packed, shown.y - dst.y, shown.y + shown.h - dst.y, [&](int y, const uint32_t* row) {
        Copy_bytes(px + size_t(dst.y + y) * pitch + size_t(shown.x) * 4, row + from, bytes);
    });
    if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
    return ok;
}

void Tree_painter::Done(Unsaved& u) {
    SDL_FreeSurface(u.raster.surface);
    u.raster.surface = nullptr;
    u.packed.reset();
    if (u.saving) u.saving->store(false);
}

void Tree_painter::Detach() {
    for (auto& t : workers_) t.join();
    workers_.clear();
    for (auto& j : sprite_jobs_) SDL_FreeSurface(j.out.surface);
    for (auto& j : text_jobs_) SDL_FreeSurface(j.out);
    sprite_jobs_.clear();
    text_jobs_.clear();
    // What the disk writer still reads of a texture is written first.
    Save_rasters();
    for (auto& [k, e] : cache_)
        if (e.saving)
            while (e.saving->load()) std::this_thread::yield();
    for (auto it = cache_.begin(); it != cache_.end();) {
        Entry& e = it->second;
        if (e.tex) {
            SDL_DestroyTexture(e.tex);
            e.tex = nullptr;
            if (e.packed) {
                // Only its packed pixels remain.
                bytes_ -= e.bytes - e.packed->bytes.size();
                e.bytes = e.packed->bytes.size();
            }
        }
        if (e.packed) {
            ++it;
            continue;
        }
        Drop(e);
        bytes_ -= e.bytes;
        lru_.erase(e.lru);
        it = cache_.erase(it);
    }
    r_ = nullptr;
    target_ = nullptr;
}

void Tree_painter::Evict() {
    if (bytes_ <= budget_bytes) return;
    for (auto at = lru_.end(); bytes_ > budget_bytes && at != lru_.begin() && lru_.size() > 1;) {
        --at;
        auto it = cache_.find(*at);
        if (it->second.saving && it->second.saving->load()) continue;
        bytes_ -= it->second.bytes;
        Drop(it->second);
        cache_.erase(it);
        at = lru_.erase(at);
    }
}

void Tree_painter::Drop_texts() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        Entry& e = it->second;
        if (it->first.rfind(text_entry_prefix, 0) != 0 || (e.saving && e.saving->load())) {
            ++it;
            continue;
        }
        bytes_ -= e.bytes;
        Drop(e);
        lru_.erase(e.lru);
        it = cache_.erase(it);
    }
}

const std::string* Tree_painter::Svg_text(const std::string& name) {
    auto [it, fresh] = svgs_.try_emplace(name);
    Svg& s = it->second;
    if (fresh) {
        if (Read_file(assets_ + "/" + name + ".svg", s.text)) {
            s.found = true;
            Svg_size(s.text, s.w, s.h);
        } else {
            s.text.clear();
            std::fprintf(stderr, "chainhold: no picture %s/%s.svg\n", assets_.c_str(), name.c_str());
        }
    }
    return s.found ? &s.text : nullptr;
}

Raster Tree_painter::Make_picture(const std::string& name, int w, int h) const {
    std::string svg;
    if (!Read_file(assets_ + "/" + name + ".svg", svg)) return {};
    return Make_raster(disk_, svg, w, h, &shipped_);
}

void Tree_painter::Save_later(Raster r) {
    if (!r.surface) return;
    if (r.from_cache || !disk_.Enabled()) {
        SDL_FreeSurface(r.surface);
        return;
    }
    unsaved_.push_back({"", std::move(r), nullptr, nullptr});
}

namespace {

// A kept height is an entry of one pixel, the height its value: stored,
// checked against its key and shipped as the texts are.
std::optional<int> Kept_height(const Raster_cache& cache, const std::string& key) {
    Packed p;
    bool opaque = false;
    uint32_t h = 0;
    if (!cache.Load_packed(key, p, opaque) || p.w != 1 || p.h != 1 || !Unpack_pixels(p.bytes.data(), p.bytes.size(), &h, 1, 1) ||
        h > uint32_t(INT32_MAX))
        return std::nullopt;
    return int(h);
}

}  // namespace

std::string Tree_painter::Height_key(Font_chain& fonts, const std::string& text, int width_px, int font_px,
                                     bool bold) const {
    return text_key_prefix + fonts.Identity() + "|draw" + std::to_string(text_revision) + "|height " +
           std::to_string(font_px) + (bold ? " bold " : " ") + std::to_string(width_px) + "|" + text;
}

int Tree_painter::Measure(Font_chain& fonts, const std::string& text, int width_px, int font_px, bool bold) {
    const bool keep = first_draw_ && (texts_disk_.Enabled() || shipped_texts_);
    std::string key;
    if (keep) {
        key = Height_key(fonts, text, width_px, font_px, bold);
        if (std::optional<int> h = Kept_height(texts_disk_, key)) return *h;
        if (shipped_texts_)
            if (std::optional<int> h = Kept_height(shipped_, key)) return *h;
    }
    const int h = Lay_out_text(fonts, text, font_px, bold, width_px).h;
    if (keep && texts_disk_.Enabled()) {
        std::lock_guard<std::mutex> hold(measured_mutex_);
        measured_.emplace_back(std::move(key), h);
    }
    return h;
}

void Tree_painter::Save_rasters() {
    {
        std::lock_guard<std::mutex> hold(measured_mutex_);
        for (auto& [key, h] : measured_) {
            const uint32_t v = uint32_t(h);
            Raster r;
            r.key = std::move(key);
            unsaved_.push_back({"", std::move(r), nullptr,
                                std::make_shared<const Packed>(Packed{1, 1, Pack_pixels(&v, 1, 1)})});
        }
        measured_.clear();
    }
    if (unsaved_.empty()) return;
    {
        std::lock_guard<std::mutex> lock(write_mutex_);
        for (Unsaved& u : unsaved_) write_queue_.push_back(std::move(u));
        // Without threads the loop runs here and now, writes the queue and returns.
        if (!has_threads) write_stop_ = true;
    }
    unsaved_.clear();
    if (!writer_.joinable()) writer_ = Worker([this] { Write_loop(); });
    write_wake_.notify_one();
}

void Tree_painter::Write_loop() {
    std::unique_lock<std::mutex> lock(write_mutex_);
    for (;;) {
        write_wake_.wait(lock, [this] { return write_stop_ || !write_queue_.empty(); });
        if (write_queue_.empty()) return;
        std::vector<Unsaved> batch = std::move(write_queue_);
        write_queue_.clear();
        lock.unlock();
        for (Unsaved& u : batch) {
            const bool text = u.raster.key.rfind(text_key_prefix, 0) == 0;
            const Raster_cache& to = text ? texts_disk_ : disk_;
            if (u.packed) to.Save_packed(u.raster.key, *u.packed, true);
            else to.Save(u.raster.key, u.raster.surface);
            Done(u);
        }
        disk_.Trim(disk_budget_bytes);
        texts_disk_.Trim(texts_budget_bytes);
        lock.lock();
    }
}

// The pictures of `items` not yet made, once each.
std::vector<Tree_painter::Sprite_job> Tree_painter::Sprite_jobs(const std::vector<Placed>& items) {
    std::vector<Sprite_job> jobs;
    for (const Placed& p : items) {
        if (!p.object->image() || p.clip.Empty()) continue;
        SDL_Rect dst;
        int w = 0, h = 0;
        if (!Sprite_place(p, dst, w, h)) continue;
        const engine::Image& im = *p.object->image();
        std::string key = Sprite_key(im.Sprite(), w, h, im.Keep_aspect());
        if (cache_.count(key) ||
            std::any_of(jobs.begin(), jobs.end(), [&](const Sprite_job& j) { return j.key == key; }))
            continue;
        jobs.push_back({key, &svgs_[im.Sprite()].text, w, h, {}});
    }
    return jobs;
}

// Rasterising SVG (or reading it from disk) and rendering text are most of
// the cost of a new screen, and each picture is independent: they are made
// on all cores at once, the texts on one more (the fonts serve one thread).
void Tree_painter::Prefetch(const std::vector<Placed>& items, std::shared_future<Font_chain*> fonts) {
    if (!workers_.empty()) return;   // one at a time: the first screen's
    rows_ = Rows_of(items);
    Start_jobs(items, std::move(fonts));
}

void Tree_painter::Start_jobs(const std::vector<Placed>& items, std::shared_future<Font_chain*> fonts) {
    sprite_jobs_ = Sprite_jobs(items);
    for (const Placed& p : items) {
        if (!p.object->text() || p.clip.Empty()) continue;
        Text_job j;
        if (!Text_of(p, j.key, j.request) || cache_.count(j.key) ||
            std::any_of(text_jobs_.begin(), text_jobs_.end(), [&](const Text_job& t) { return t.key == j.key; }))
            continue;
        text_jobs_.push_back(std::move(j));
    }
    next_job_ = 0;
    // A font changes size for the next text when it differs, and then drops
    // its glyphs and runs its hinting program again: texts of one size and
    // weight go together.
    std::stable_sort(text_jobs_.begin(), text_jobs_.end(), [](const Text_job& a, const Text_job& b) {
        return std::tie(a.request.bold, a.request.px) < std::tie(b.request.bold, b.request.px);
    });
    // The largest pictures take longest: they start first.
    std::sort(sprite_jobs_.begin(), sprite_jobs_.end(),
              [](const Sprite_job& a, const Sprite_job& b) { return a.w * a.h > b.w * b.h; });
    auto pictures = [this] {
        for (size_t i; (i = next_job_++) < sprite_jobs_.size();)
            sprite_jobs_[i].out =
                Make_raster(disk_, *sprite_jobs_[i].svg, sprite_jobs_[i].w, sprite_jobs_[i].h, &shipped_, true);
    };
    // Only the first screen's: texts that change as the game runs (money,
    // dates) would fill the disk with what is never drawn again.
    // A first start finds them among the rasters made at build time, when
    // those were drawn with the same faces, SDL_ttf and FreeType, and by the
    // same drawing of texts (text_revision).
    const bool keep_texts = first_draw_ && (texts_disk_.Enabled() || shipped_texts_);
    auto texts = [this, fonts, keep_texts] {
        Font_chain* f = fonts.valid() ? fonts.get() : nullptr;
        if (!f) return;
        std::lock_guard<std::mutex> hold(fonts_lock_);
        for (Text_job& j : text_jobs_) {
            if (keep_texts) {
                j.disk_key = text_key_prefix + f->Identity() + "|draw" + std::to_string(text_revision) + "|" + j.key;
                if ((j.out = texts_disk_.Load(j.disk_key)) || (shipped_texts_ && (j.out = shipped_.Load(j.disk_key)))) {
                    j.from_disk = true;
                    continue;
                }
            }
            const uint64_t asked = f->Asked_late();
            j.out = Make_text(*f, j.request);
            // A letter of a face still to come, drawn as a box for now: the
            // text is drawn again when the face is in, and never kept.
            if (f->Asked_late() != asked) j.disk_key.clear();
        }
    };
    // A counter that changed, a single new picture: no thread is worth starting.
    bool fonts_now = fonts.valid() && fonts.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (fonts_now && sprite_jobs_.size() + (text_jobs_.empty() ? 0 : 1) <= 1) {
        pictures();
        texts();
        return;
    }
    size_t n = std::min<size_t>(sprite_jobs_.size(), Cores());
    for (size_t t = 0; t < n; ++t) workers_.emplace_back(pictures);
    if (!text_jobs_.empty()) workers_.emplace_back(texts);
}

void Tree_painter::Collect() {
    for (auto& t : workers_) t.join();
    if (first_draw_ && !workers_.empty()) Trace_start("joined");
    workers_.clear();
    for (Sprite_job& j : sprite_jobs_) Store_raster(j.key, std::move(j.out), true);
    for (Text_job& j : text_jobs_) {
        if (j.disk_key.empty()) {
            Store(j.key, j.out, false, std::nullopt, true);
            continue;
        }
        Raster r;
        r.surface = j.out;
        r.key = std::move(j.disk_key);
        r.from_cache = j.from_disk;
        Store_raster(j.key, std::move(r), true);
    }
    sprite_jobs_.clear();
    text_jobs_.clear();
}

}  // namespace platform
