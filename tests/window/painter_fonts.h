#pragma once

// A suite that draws with the real painter: SDL's video (offscreen, no
// window) and the game's fonts, opened once for the suite.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/font_chain.h"

class Painter_fonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        std::string error;
        fonts = platform::Font_chain::Open(error).release();
        ASSERT_NE(fonts, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
        TTF_Quit();
        SDL_Quit();
    }
    static inline platform::Font_chain* fonts = nullptr;
};
