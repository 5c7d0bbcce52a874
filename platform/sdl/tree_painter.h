#pragma once
// Draws a laid-out tree with an SDL_Renderer: pictures (SVG rasterised at the
// size they are drawn, cached per size), flat rounded rectangles, text (laid
// out and rendered once per text, size and box), sliders; colours tint.

#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/font_chain.h"
#include "platform/sdl/tree_layout.h"

namespace platform {

class Tree_painter {
public:
    Tree_painter(SDL_Renderer* r, Font_chain& fonts, std::string assets_dir);
    ~Tree_painter();
    Tree_painter(const Tree_painter&) = delete;
    Tree_painter& operator=(const Tree_painter&) = delete;

    // Clears to the backdrop and draws every placed object in order.
    void Draw(const std::vector<Placed>& items);

    // Bytes of textures kept; the least recently drawn go beyond the budget.
    size_t Cached_bytes() const { return bytes_; }
    size_t budget_bytes = size_t(48) << 20;

private:
    struct Entry {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        size_t bytes = 0;
        std::list<std::string>::iterator lru;
    };
    Entry* Lookup(const std::string& key);
    Entry* Store(const std::string& key, SDL_Surface* s);   // takes the surface
    void Evict();

    void Draw_image(const Placed& p, SDL_Color tint);
    void Draw_flat(const SDL_Rect& r, float radius_px, SDL_Color tint);
    void Draw_text(const Placed& p);
    void Draw_slider(const Placed& p);
    Entry* Sprite(const std::string& name, int w, int h, bool keep_aspect);
    bool Sprite_place(const Placed& p, SDL_Rect& dst, int& want_w, int& want_h);
    static std::string Sprite_key(const std::string& name, int w, int h, bool keep_aspect);
    void Prepare_sprites(const std::vector<Placed>& items);
    Entry* Circle(int radius);
    const std::string* Svg_text(const std::string& name);

    SDL_Renderer* r_;
    Font_chain& fonts_;
    std::string assets_;
    std::unordered_map<std::string, Entry> cache_;
    std::list<std::string> lru_;   // most recently drawn first
    size_t bytes_ = 0;
    struct Svg {
        bool found = false;
        std::string text;
        float w = 0, h = 0;   // intrinsic size
    };
    std::unordered_map<std::string, Svg> svgs_;
};

// The intrinsic size of an SVG document (width/height, else the viewBox); 0 when unknown.
void Svg_size(const std::string& svg, float& w, float& h);

}  // namespace platform
