// A page's frame: the byte order the canvas takes, the painter's blended
// fill straight into a frame, and a painter moved to a new renderer (a page's
// frame made again at a new size) drawing the same pixels as one that never
// moved.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "platform/sdl/canvas_frame.h"
#include "platform/sdl/font_chain.h"
#include "platform/sdl/tree_painter.h"
#include "platform/tree_layout.h"
#include "painter_fonts.h"

namespace {

using engine::Object;
using engine::Rect;

TEST(Canvas_frame, pixels_become_red_green_blue_opaque_in_memory_order) {
    // Every length around the two-at-a-time step, so the last odd pixel is
    // turned too; the unused byte may hold anything.
    const uint32_t source[] = {0x00112233, 0xff445566, 0x7a8899aa, 0x00ffffff, 0x00000000};
    const Uint8 expect[][4] = {
        {0x11, 0x22, 0x33, 0xff}, {0x44, 0x55, 0x66, 0xff}, {0x88, 0x99, 0xaa, 0xff},
        {0xff, 0xff, 0xff, 0xff}, {0x00, 0x00, 0x00, 0xff},
    };
    for (size_t n = 0; n <= 5; ++n) {
        SCOPED_TRACE(n);
        std::vector<uint32_t> px(source, source + 5);
        platform::To_canvas_order(px.data(), n);
        for (size_t i = 0; i < 5; ++i) {
            Uint8 got[4];
            std::memcpy(got, &px[i], 4);
            if (i < n) EXPECT_EQ(0, std::memcmp(got, expect[i], 4)) << "pixel " << i;
            else EXPECT_EQ(px[i], source[i]) << "pixel " << i << " is past the count";
        }
    }
}

// The format's own order, as SDL maps a colour: what the conversion assumes.
TEST(Canvas_frame, the_frame_format_is_the_order_the_conversion_reads) {
    SDL_PixelFormat* f = SDL_AllocFormat(platform::frame_format);
    ASSERT_NE(f, nullptr);
    uint32_t v = SDL_MapRGB(f, 0x12, 0x34, 0x56);
    SDL_FreeFormat(f);
    platform::To_canvas_order(&v, 1);
    Uint8 got[4];
    std::memcpy(got, &v, 4);
    const Uint8 want[4] = {0x12, 0x34, 0x56, 0xff};
    EXPECT_EQ(0, std::memcmp(got, want, 4));
}

// The painter's own blended fill against the software renderer's, on both formats it takes:
// pixels of runs and of noise, a fill reaching past the surface, a clip.
TEST(Canvas_frame, a_blended_fill_gives_the_pixels_sdl_gives) {
    const SDL_Color colours[] = {{0x17, 0x11, 0x0e, 1}, {0, 0, 0, 128}, {255, 255, 255, 127},
                                 {200, 30, 90, 200}, {12, 250, 7, 254}};
    for (Uint32 format : {platform::frame_format, Uint32(SDL_PIXELFORMAT_ARGB8888)}) {
        for (const SDL_Color& c : colours) {
            SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << " alpha " << int(c.a));
            SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, format);
            ASSERT_NE(ours, nullptr);
            uint32_t seed = 12345;
            for (int y = 0; y < ours->h; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(ours->pixels) + y * ours->pitch);
                for (int x = 0; x < ours->w; ++x) {
                    seed = seed * 1103515245u + 12345u;
                    row[x] = x < 20 ? 0x80402010u * uint32_t(y % 3) : seed;   // runs, then noise
                }
            }
            SDL_Surface* sdl = SDL_DuplicateSurface(ours);
            const SDL_Rect clip{3, 2, 50, 40}, fill{-5, 1, 60, 100};
            SDL_SetClipRect(ours, &clip);
            ASSERT_TRUE(platform::Blend_fill(ours, fill, c));
            // What the painter would otherwise have the renderer do.
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl);
            ASSERT_NE(r, nullptr);
            SDL_RenderSetClipRect(r, &clip);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(r, &fill);
            SDL_RenderFlush(r);
            SDL_DestroyRenderer(r);
            size_t differ = 0;
            for (int y = 0; y < ours->h; ++y)
                differ += std::memcmp(static_cast<Uint8*>(ours->pixels) + y * ours->pitch,
                                      static_cast<Uint8*>(sdl->pixels) + y * sdl->pitch, size_t(ours->w) * 4) != 0;
            EXPECT_EQ(differ, 0u) << "rows differ";
            SDL_FreeSurface(ours);
            SDL_FreeSurface(sdl);
        }
    }
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(platform::Blend_fill(other, {0, 0, 4, 4}, {1, 2, 3, 4}));
    SDL_FreeSurface(other);
}

// A text's pixels blended with colour and alpha modulation against SDL's
// blit with the same modulation, onto both formats a frame has: every alpha
// a text has (none, faint, half, almost, whole) over pixels of noise.
TEST(Canvas_frame, a_modulated_text_row_gives_the_pixels_sdl_gives) {
    const SDL_Color mods[] = {{255, 255, 255, 128}, {255, 255, 255, 0}, {250, 220, 160, 255},
                              {10, 200, 30, 255}, {200, 30, 90, 77}, {0, 0, 0, 254}};
    const int w = 40, h = 6;
    SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(text, nullptr);
    const uint32_t alphas[] = {0, 1, 128, 254, 255};
    uint32_t seed = 777;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            static_cast<uint32_t*>(text->pixels)[y * (text->pitch / 4) + x] =
                alphas[(x + y) % 5] << 24 | (seed >> 8 & 0xffffff);
        }
    for (Uint32 format : {platform::frame_format, Uint32(SDL_PIXELFORMAT_ARGB8888)}) {
        for (const SDL_Color& c : mods) {
            SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << " mod " << int(c.r) << "," << int(c.g)
                                            << "," << int(c.b) << "," << int(c.a));
            SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
            ASSERT_NE(ours, nullptr);
            for (int i = 0; i < w * h; ++i) {
                seed = seed * 1103515245u + 12345u;
                static_cast<uint32_t*>(ours->pixels)[i] = seed;
            }
            SDL_Surface* sdl = SDL_DuplicateSurface(ours);
            for (int y = 0; y < h; ++y)
                platform::Blend_modulated_row(static_cast<uint32_t*>(ours->pixels) + y * (ours->pitch / 4),
                                              static_cast<const uint32_t*>(text->pixels) + y * (text->pitch / 4), w, c,
                                              format == SDL_PIXELFORMAT_ARGB8888);
            SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(text, c.r, c.g, c.b);
            SDL_SetSurfaceAlphaMod(text, c.a);
            ASSERT_EQ(SDL_BlitSurface(text, nullptr, sdl, nullptr), 0);
            // A frame's unused byte is nobody's: SDL clears it, the row keeps it.
            const uint32_t mask = format == SDL_PIXELFORMAT_ARGB8888 ? 0xffffffffu : 0x00ffffffu;
            size_t differ = 0;
            for (int i = 0; i < w * h; ++i)
                differ += ((static_cast<uint32_t*>(ours->pixels)[i] ^ static_cast<uint32_t*>(sdl->pixels)[i]) & mask) != 0;
            EXPECT_EQ(differ, 0u);
            SDL_FreeSurface(ours);
            SDL_FreeSurface(sdl);
        }
    }
    SDL_FreeSurface(text);
}

class Moved_painter : public Painter_fonts {};

struct Target {
    SDL_Surface* s = nullptr;
    SDL_Renderer* r = nullptr;
    Target(int w, int h) {
        s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, platform::frame_format);
        r = SDL_CreateSoftwareRenderer(s);
    }
    ~Target() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
    }
    std::vector<Uint8> Pixels() const {
        std::vector<Uint8> out;
        for (int y = 0; y < s->h; ++y) {
            const Uint8* row = static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch);
            out.insert(out.end(), row, row + size_t(s->w) * 4);
        }
        return out;
    }
};

// A full-screen picture (kept packed, drawn straight into the frame), a
// translucent fill over it, a rounded tile and a text.
void Screen(Object& root) {
    Object& canvas = root.Add_child("Canvas");
    canvas.Add_canvas();
    canvas.Add_child("Background", Rect::Fill()).Add_image().Set_sprite("fon_1");
    canvas.Add_child("shade", Rect::Fill()).Add_image().Set_fill({0, 0, 0, 0.5f});
    Object& tile = canvas.Add_child("tile", Rect::At({0, 0}, {100, 200}, {600, 300}));
    auto& ground = tile.Add_image();
    ground.Set_fill({0.4f, 0.3f, 0.2f, 1});
    ground.Set_corner(40);
    engine::Text_label& t = tile.Add_child("caption", Rect::Fill()).Add_text();
    t.Set_text("Wg 123");
    t.Set_font_size(60);
    t.Set_color({1, 1, 0.6f, 1});
}

TEST_F(Moved_painter, draws_on_a_new_renderer_what_a_fresh_one_draws) {
    Object root("Scene");
    Screen(root);
    const int w = 1080, h = 1920;
    std::vector<Uint8> fresh, moved;
    {
        Target t(w, h);
        platform::Tree_painter painter(CHAINHOLD_ASSETS_DIR, "");
        painter.Attach(t.r, *fonts, t.s);
        painter.Draw(platform::Lay_out(root, w, h));
        SDL_RenderFlush(t.r);
        fresh = t.Pixels();
    }
    {
        platform::Tree_painter painter(CHAINHOLD_ASSETS_DIR, "");
        // Drawn first at another size, then moved to a frame of this one.
        {
            Target small(540, 960);
            painter.Attach(small.r, *fonts, small.s);
            painter.Draw(platform::Lay_out(root, 540, 960));
            painter.Draw(platform::Lay_out(root, w, h));   // this size's textures made on the old renderer
            SDL_RenderFlush(small.r);
            painter.Detach();
        }
        Target t(w, h);
        painter.Attach(t.r, *fonts, t.s);
        painter.Draw(platform::Lay_out(root, w, h));
        SDL_RenderFlush(t.r);
        moved = t.Pixels();
    }
    ASSERT_EQ(fresh.size(), moved.size());
    size_t differ = 0;
    for (size_t i = 0; i < fresh.size(); i += 4) differ += std::memcmp(&fresh[i], &moved[i], 3) != 0;
    EXPECT_EQ(differ, 0u);
    // Not a blank frame: the picture, the shade and the tile show.
    size_t dark = 0;
    for (size_t i = 0; i < fresh.size(); i += 4) dark += fresh[i] < 8 && fresh[i + 1] < 8 && fresh[i + 2] < 8;
    EXPECT_LT(dark, fresh.size() / 8);
}

}  // namespace
