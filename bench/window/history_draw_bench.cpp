// Drawing the history view with a full history of 600 months, at 1080 x 1920,
// on SDL's software renderer into an offscreen target: the layout and the
// painter's Draw of one frame, texts already in the painter's cache (the view
// is open and its figures set; what a redraw costs).

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "core/data.h"
#include "engine/engine.h"
#include "panels/hist_pan.h"
#include "platform/sdl/font_chain.h"
#include "platform/tree_layout.h"
#include "platform/sdl/tree_painter.h"
#include "scenes/scenes.h"
#include "shell/inter.h"
#include "core/away.h"
#include "support/game_run.h"

namespace {

void BM_draw_history_600_months_1080x1920(benchmark::State& state) {
    constexpr int w = 1080, h = 1920;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    std::string error;
    auto fonts = platform::Font_chain::Open(error);
    if (!r || !fonts) {
        state.SkipWithError(error.empty() ? SDL_GetError() : error.c_str());
        return;
    }
    {
        Game_doubles<Queued_random> game(5);
        game.Boot();
        Memory_prefs& prefs = game.prefs;
        engine::Engine& eng = *game.eng;
        // 600 months of a varied estate.
        for (int32_t m = 1; m <= History::keep; ++m) {
            History_row row;
            row.month = m;
            row.figures.money = 15000 + m * m * 7 - (m % 37) * 900;
            row.figures.progress = 10 + float(m % 90) * 0.9f;
            row.balance = (m % 50) * 40 - 700;
            row.rebels = 5 + float(m % 120) / 6;
            prefs.Append_row(m, History_text(row), History::keep);
        }
        prefs.Commit();
        Inter::S->start_win->Set_active(false);
        Hist_pan::S->Open_pan();

        platform::Tree_painter painter(PANEL_SHOT_ASSETS, "");
        painter.Attach(r, *fonts);
        painter.Draw(platform::Lay_out(*eng.Root(), w, h));   // texts and pictures made once
        for (auto _ : state) {
            painter.Draw(platform::Lay_out(*eng.Root(), w, h));
            SDL_RenderFlush(r);
        }
        state.counters["months"] = double(Hist_pan::S->charts[Hist_pan::money].chart->Values().size());
    }
    fonts.reset();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(BM_draw_history_600_months_1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
