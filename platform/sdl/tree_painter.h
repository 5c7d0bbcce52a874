#pragma once
// Draws a laid-out tree with an SDL_Renderer: pictures (SVG rasterised at the
// size they are drawn, kept per size in memory and in the disk cache; with
// the software renderer a full-screen opaque one stays packed and is unpacked
// into the frame where it shows, instead of taking 15 MB as a texture), flat
// rounded rectangles, text (laid out and rendered once per text, size and
// box), sliders; colours tint.
//
// At a start the pictures and texts of the first screen are made on worker
// threads while the window opens (Prefetch); the renderer and the fonts are
// attached once they exist, and the first Draw collects what the workers made.
//
// The store of textures, the workers and the disk writer are in
// texture_store.cpp; the drawing and what covers what in tree_painter.cpp.

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "platform/sdl/font_chain.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/workers.h"
#include "platform/tree_layout.h"

namespace platform {

struct Drawn_label;

class Tree_painter {
public:
    // `cache_dir` empty: no disk cache.
    Tree_painter(std::string assets_dir, std::string cache_dir);
    ~Tree_painter();
    // The first screen's texts are measured and drawn even where the shipped
    // rasters hold them (to make those: tools/web_texts.mjs).
    void Texts_anew() { shipped_texts_ = false; }
    Tree_painter(const Tree_painter&) = delete;
    Tree_painter& operator=(const Tree_painter&) = delete;

    // Starts making on worker threads what drawing `items` will need:
    // the pictures now, the texts once `fonts` is ready (nullptr: none).
    // The fonts are the workers' until the next Draw, or while holding Fonts_lock.
    void Prefetch(const std::vector<Placed>& items, std::shared_future<Font_chain*> fonts);
    // Held by the text workers while they use the fonts: whatever lays out
    // text between frames (a measurement) takes it too.
    std::mutex& Fonts_lock() { return fonts_lock_; }
    // Before the first Draw. `frame`: the surface the renderer draws into,
    // when it is not its window's (a page's frame).
    void Attach(SDL_Renderer* r, Font_chain& fonts, SDL_Surface* frame = nullptr);
    // Before the renderer goes: its textures are dropped (a full-screen
    // picture kept packed stays), and made again once attached to another.
    void Detach();

    // Clears to the backdrop and draws every placed object in order.
    void Draw(const std::vector<Placed>& items);
    // Waits for the pictures and texts being made and takes them, as Draw
    // does first: for a caller with more to wait for once they are in.
    void Take_made() { Collect(); }
    // Objects that opaque fills and pictures drawn later cover wholly are
    // left out, and those covered in part are drawn only where they show
    // (a panel over the game screen leaves a margin of it). The same pixels
    // either way; off only to compare.
    bool skip_covered = true;
    // Objects with something to draw that the last Draw left out whole, and
    // those it drew in pieces.
    size_t Left_out() const { return left_out_; }
    size_t Drawn_in_pieces() const { return in_pieces_; }

    // Hands the pictures rasterised for the frame last drawn to a background
    // writer for the disk cache. Call once that frame is on screen and no
    // other frame is due soon (a window being dragged to new sizes makes
    // pictures that are not worth keeping).
    void Save_rasters();

    // The height of `text` laid out by `fonts` (Lay_out_text), for a box sized
    // around it. Measured before the first frame (a notice fitted to its
    // text), it is kept with the first screen's texts and read back as they
    // are, by the same key: a first start finds it shipped, a later one kept.
    // The caller holds Fonts_lock.
    int Measure(Font_chain& fonts, const std::string& text, int width_px, int font_px, bool bold);
    // The key a measurement is kept under (in the texts' cache, with their
    // prefix): the faces, the drawing of texts, the size, weight and width.
    std::string Height_key(Font_chain& fonts, const std::string& text, int width_px, int font_px, bool bold) const;

    // A picture of the assets outside the tree (the window's icon); any thread.
    Raster Make_picture(const std::string& name, int w, int h) const;
    // Stores a picture made by Make_picture with the next Save_rasters; takes it.
    void Save_later(Raster r);

    // Bytes of textures kept; the least recently drawn go beyond the budget.
    size_t Cached_bytes() const { return bytes_; }
    size_t budget_bytes = size_t(48) << 20;
    // The disk cache's size, trimmed after each batch of writes.
    uint64_t disk_budget_bytes = uint64_t(30) << 20;   // under 32 MB with what one start adds before it trims
    uint64_t texts_budget_bytes = uint64_t(4) << 20;   // the first screens' texts, a few hundred

    // The game's own way of drawing a text (laying out, sizing, aligning,
    // rendering: what a kept text's pixels hold beyond the faces' and
    // libraries' identity). In the key of every text kept on disk: texts kept
    // by a game that drew them otherwise are measured anew. Raise it whenever
    // the pixels of a text change; window.Text_drawing holds a hash of a fixed
    // set of texts beside it and fails when they change and it did not.
    static constexpr int text_drawing = 1;
    int text_revision = text_drawing;   // another only to test

private:
    static constexpr const char* text_key_prefix = "text ";
    static constexpr const char* text_entry_prefix = "T|";   // a text's entry in the store
    // A picture of more pixels than this is full-screen: asked for at the size
    // it shows and, with the software renderer, copied into its texture as it is released.
    static constexpr int64_t big_picture_pixels = int64_t(1) << 20;
    std::mutex fonts_lock_;
    struct Entry {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        size_t bytes = 0;
        bool opaque = false;   // no pixel lets what is under it show
        uint64_t drawn = 0;   // the frame that last drew it
        std::list<std::string>::iterator lru;
        // While set, the disk writer reads the texture's pixels: it stays.
        std::shared_ptr<std::atomic<bool>> saving;
        // A full-screen opaque picture with the software renderer: no texture
        // (until one is needed), unpacked into the frame where it is drawn.
        std::shared_ptr<const Packed> packed;
        // A text or a picture with the software renderer: its surface, no
        // texture (until one is needed), blended straight into the frame
        // where it is drawn.
        SDL_Surface* surface = nullptr;
    };
    struct Size_row;
    struct Text_request {
        std::string text;
        int px = 0, box_w = 0, box_h = 0, min_px = 0;
        bool bold = false, wrap = false, best_fit = false;
        engine::Align align = engine::Align::left;
        std::shared_ptr<Size_row> row;   // drawn at the row's one size
    };
    // The labels of one row, each as it would be sized alone, and the size
    // they share, found once (0 until then).
    struct Size_row {
        std::vector<Text_request> members;
        std::string key;   // the members' keys: any change sizes the row anew
        int px = 0;
    };
    // The rows of a layout, by the labels' row number.
    using Size_rows = std::unordered_map<int, std::shared_ptr<Size_row>>;
    static Size_rows Rows_of(const std::vector<Placed>& items);
    static int Row_size(Font_chain& fonts, Size_row& row);
    struct Sprite_job {
        std::string key;
        const std::string* svg;
        int w, h;
        Raster out;
    };
    struct Text_job {
        std::string key;
        Text_request request;
        SDL_Surface* out = nullptr;
        std::string disk_key;   // empty: not kept on disk
        bool from_disk = false;
    };
    struct Unsaved {
        std::string entry;   // its texture's key; empty: kept whether drawn or not
        Raster raster;       // its surface may be a view of the entry's texture (then `saving` is set)
        std::shared_ptr<std::atomic<bool>> saving;
        std::shared_ptr<const Packed> packed;   // stored instead of the surface
    };

    Entry* Lookup(const std::string& key);
    // Takes the surface, unless it is kept (then the caller frees it).
    // `opaque` when already known (a raster); otherwise the surface is looked at.
    // A text or picture (`as_surface`) the frame can take as it is stays a
    // surface (Entry::surface).
    Entry* Store(const std::string& key, SDL_Surface* s, bool keep_surface = false,
                 std::optional<bool> opaque = std::nullopt, bool as_surface = false);
    Entry* Store_raster(const std::string& key, Raster r, bool as_surface = false);
    Entry* Store_big(const std::string& key, Raster& r, bool save);
    Entry* Store_packed(const std::string& key, Raster& r, bool save);
    static Unsaved Packed_unsaved(const std::string& entry, const std::string& disk_key,
                                  std::shared_ptr<const Packed> packed);
    bool Draw_packed(const Entry& e, const SDL_Rect& dst, SDL_Color tint);
    // The frame the software renderer draws into, its queue run, when it may
    // be written straight (no target texture, no scale, no viewport offset);
    // null otherwise. `area`: the renderer's clip on it.
    SDL_Surface* Direct_frame(SDL_Rect& area);
    bool Give_texture(Entry& e);
    // A surface's `src` (null: all of it) blended into the frame at `dst` (its
    // size) with colour `c`, as its texture would be drawn; false when the
    // frame cannot be written.
    bool Draw_surface(SDL_Surface* s, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color c,
                      SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    // The entry's texture, made from its surface when it has none yet.
    SDL_Texture* Texture_of(Entry& e);
    static void Drop(Entry& e);
    // Every text in the store (but one the disk writer reads), to be drawn again.
    void Drop_texts();
    static void Done(Unsaved& u);
    void Evict();

    void Draw_image(const Placed& p, SDL_Color tint);
    void Draw_flat(const SDL_Rect& r, float radius_px, SDL_Color tint);
    void Draw_text(const Placed& p);
    void Draw_slider(const Placed& p);
    void Draw_chart(const Placed& p);
    void Draw_object(const Placed& p);
    // What a later object leaves showing of each one, in `shows_`.
    void Plan(const std::vector<Placed>& items);
    SDL_Rect Reach(const Placed& p);
    void Covers(const Placed& p, std::vector<SDL_Rect>& out);
    bool Clips_exactly(const Placed& p);
    // A picture Draw_packed draws (kept packed, with no texture).
    bool Unpacks_into_frame(const Placed& p);
    void Touch(const Placed& p);
    bool Sprite_place(const Placed& p, SDL_Rect& dst, int& want_w, int& want_h);
    static std::string Sprite_key(const std::string& name, int w, int h, bool keep_aspect);
    std::vector<Sprite_job> Sprite_jobs(const std::vector<Placed>& items);
    void Collect();
    Entry* Circle(int radius);
    Entry* Make_circle(const std::string& key, int radius);
    const std::string* Svg_text(const std::string& name);
    static bool Text_of(const Placed& p, std::string& key, Text_request& request, const Size_rows* rows);
    bool Text_of(const Placed& p, std::string& key, Text_request& request) const {
        return Text_of(p, key, request, &rows_);
    }
    static int Size_of(Font_chain& fonts, const Text_request& request);
    static SDL_Surface* Make_text(Font_chain& fonts, const Text_request& request);
    friend std::vector<std::optional<Drawn_label>> Lay_out_labels(Font_chain& fonts, const std::vector<Placed>& items);
// The texts of `items` as the painter draws and keeps them (white on
// transparent), one for each, null where none shows; the caller frees them.
std::vector<SDL_Surface*> Draw_labels(Font_chain& fonts, const std::vector<Placed>& items);
    friend std::vector<SDL_Surface*> Draw_labels(Font_chain& fonts, const std::vector<Placed>& items);
    void Write_loop();
    // Prefetch's work once the rows of `items` are in rows_; no workers running.
    void Start_jobs(const std::vector<Placed>& items, std::shared_future<Font_chain*> fonts);

    SDL_Renderer* r_ = nullptr;
    SDL_Surface* target_ = nullptr;   // the renderer's surface when not its window's
    bool readable_textures_ = false;   // a texture's pixels are plain memory (the software renderer)
    Font_chain* fonts_ = nullptr;
    uint64_t fonts_generation_ = 0;   // of the fonts the stored texts were drawn with
    std::shared_future<Font_chain*> fonts_ready_;   // fonts_, for the workers of a new screen
    std::string assets_;
    Raster_cache disk_;
    Raster_cache shipped_;   // rasters made at build time, beside the program
    // The first screen's texts as drawn, beside the pictures' cache (which
    // holds pictures only): a later start draws them without measuring.
    Raster_cache texts_disk_;
    bool shipped_texts_ = false;   // the shipped rasters hold the first screens' texts too
    std::unordered_map<std::string, Entry> cache_;
    std::list<std::string> lru_;   // most recently drawn first
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    bool first_draw_ = true;
    struct Svg {
        bool found = false;
        std::string text;
        float w = 0, h = 0;   // intrinsic size
    };
    std::unordered_map<std::string, Svg> svgs_;
    Size_rows rows_;   // of the layout being drawn
    std::vector<SDL_Vertex> chart_vertices_;   // kept between frames: no allocation per chart
    struct Shows {
        enum { whole, none, pieces } how = whole;
        size_t first = 0, count = 0;   // its pieces in pieces_
    };
    std::vector<Shows> shows_;        // one per placed object, kept between frames
    std::vector<SDL_Rect> pieces_;
    std::vector<SDL_Rect> covers_;
    std::vector<SDL_Rect> cut_;
    size_t left_out_ = 0, in_pieces_ = 0;

    // What Prefetch's workers make; untouched here until they are joined.
    std::vector<Sprite_job> sprite_jobs_;
    std::vector<Text_job> text_jobs_;
    std::vector<Worker> workers_;
    std::atomic<size_t> next_job_{0};

    // Heights measured for the first screen and not yet kept (Measure may
    // run on the thread that builds the first scene).
    std::mutex measured_mutex_;
    std::vector<std::pair<std::string, int>> measured_;

    // Rasterised pictures not yet on disk, and the writer that stores them.
    std::vector<Unsaved> unsaved_;
    std::mutex write_mutex_;
    std::condition_variable write_wake_;
    std::vector<Unsaved> write_queue_;
    bool write_stop_ = false;
    Worker writer_;
};

// A label as Draw lays it out in its box: the text at the size it is drawn
// (best fit shrinks it no lower than the kit's `font_min`; a row's labels
// share one size), wrapped to the box when the label wraps; its box in
// pixels. Empty when nothing is drawn.
struct Drawn_label {
    Text_block block;
    int px = 0, min_px = 0;
    int box_w = 0, box_h = 0;
};
// One for each of `items`, in order.
std::vector<std::optional<Drawn_label>> Lay_out_labels(Font_chain& fonts, const std::vector<Placed>& items);
// The texts of `items` as the painter draws and keeps them (white on
// transparent), one for each, null where none shows; the caller frees them.
std::vector<SDL_Surface*> Draw_labels(Font_chain& fonts, const std::vector<Placed>& items);

// What SDL's software renderer makes of a blended fill of `c` over `r`
// (within the surface's clip) on a surface of the frame's or the rasters'
// format, to the pixel, in one pass that works each run of equal pixels out
// once: flat art is mostly runs. False, and nothing drawn, for another format.
bool Blend_fill(SDL_Surface* s, const SDL_Rect& r, SDL_Color c);

// The intrinsic size of an SVG document (width/height, else the viewBox); 0 when unknown.
void Svg_size(const std::string& svg, float& w, float& h);

}  // namespace platform
