/* The yardstick for the game window: the least an SDL2 program does to show
   a frame. It opens a 540x960 window with the same renderer choice as the
   game (software, no framebuffer acceleration), clears it, presents one frame
   and quits. With --loop SECONDS it instead redraws at 60 frames a second for
   that long, as a game loop that never sleeps on events would. With
   --accelerated it takes SDL's default accelerated renderer with vsync. */

#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* As the game: CHAINHOLD_FIRST_FRAME_STAMP=FILE receives the wall-clock time
   in nanoseconds at which the first frame was presented. */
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

int main(int argc, char** argv) {
    double loop_seconds = 0;
    int accelerated = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--loop") == 0 && i + 1 < argc) loop_seconds = atof(argv[++i]);
        else if (strcmp(argv[i], "--accelerated") == 0) accelerated = 1;
    }
    if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
