/* The yardstick for the game window: the least an SDL2 program does to show
   a frame. It opens a window (540x960, or --size WxH) with the same renderer
   choice as the game (software, no framebuffer acceleration), clears it,
   presents one frame and quits. With --loop SECONDS it instead redraws at 60
   frames a second for that long, as a game loop that never sleeps on events
   would. With --accelerated it takes SDL's default accelerated renderer with
   vsync. Built with MINIMAL_CAPTURE (minimal_capture) it takes --capture FILE:
   the frame is read back and written with IMG_SavePNG instead of presented,
   the least a program does for the game's --capture. */

#include <SDL.h>
#ifdef MINIMAL_CAPTURE
#include <SDL_image.h>
#endif
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* As the game: CHAINHOLD_FIRST_FRAME_STAMP=FILE receives the wall-clock time
   in nanoseconds at which the first frame was presented. */
#ifdef __EMSCRIPTEN__
/* On a web page: the page's clock when the first frame is on the canvas, as
   the game's page gives it (window.chainhold.firstFrameMs). */
#include <emscripten.h>
static void stamp_first_frame(void) {
    EM_ASM(window.chainhold = {firstFrameMs: performance.now()};);
}
#else
static void stamp_first_frame(void) {
    const char* path = getenv("CHAINHOLD_FIRST_FRAME_STAMP");
    struct timespec ts;
    FILE* f;
    if (!path) return;
    clock_gettime(CLOCK_REALTIME, &ts);
    f = fopen(path, "w");
    if (!f) return;
    fprintf(f, "%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
    fclose(f);
}
#endif

int main(int argc, char** argv) {
    double loop_seconds = 0;
    int accelerated = 0, width = 540, height = 960;
    const char* capture = NULL;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--loop") == 0 && i + 1 < argc) loop_seconds = atof(argv[++i]);
        else if (strcmp(argv[i], "--accelerated") == 0) accelerated = 1;
        else if (strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 1 || height < 1) return 2;
        } else if (strcmp(argv[i], "--capture") == 0 && i + 1 < argc) capture = argv[++i];
    }
    if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
#ifdef __EMSCRIPTEN__
                                     /* The size is the canvas's in device pixels already. */
                                     SDL_WINDOW_RESIZABLE);
#else
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
#endif
    if (!w) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(
        w, -1, accelerated ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 start = SDL_GetPerformanceCounter();
    int frame = 0;
    for (;;) {
        SDL_Event ev;
        int quit = 0;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) quit = 1;
        SDL_SetRenderDrawColor(r, 0x17, 0x11, 0x0e, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, 0xd9, 0xa8, 0x40, 255);
        SDL_Rect box = {40 + frame % 100, 40, 200, 80};
        SDL_RenderFillRect(r, &box);
        if (capture) {
#ifdef MINIMAL_CAPTURE
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(r, &w, &h);
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
            int failed = !s || SDL_RenderReadPixels(r, NULL, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0 ||
                         IMG_SavePNG(s, capture) != 0;
            SDL_FreeSurface(s);
            if (failed) return 1;
            break;
#else
            return 2;
#endif
        }
        SDL_RenderPresent(r);
        if (frame == 0) stamp_first_frame();
        ++frame;
        double elapsed = (double)(SDL_GetPerformanceCounter() - start) / (double)freq;
        if (quit || elapsed >= loop_seconds) break;
        /* Without vsync a plain loop paces itself to 60 frames a second. */
        double next = (double)frame / 60.0;
        if (next > elapsed) SDL_Delay((Uint32)((next - elapsed) * 1000));
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
