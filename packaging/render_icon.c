// Draws an SVG at one square size into a PNG, with the SVG reader the game
// itself uses, so the menu icon looks like the window's own.
//   render_icon SVG SIZE PNG
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: render_icon SVG SIZE PNG\n");
        return 2;
    }
    int size = atoi(argv[2]);
    if (size <= 0) {
        fprintf(stderr, "render_icon: bad size %s\n", argv[2]);
        return 2;
    }
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    if (!rw) {
        fprintf(stderr, "render_icon: cannot open %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    if (!s) {
        fprintf(stderr, "render_icon: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    int rc = IMG_SavePNG(s, argv[3]);
    SDL_FreeSurface(s);
    if (rc != 0) {
        fprintf(stderr, "render_icon: cannot write %s: %s\n", argv[3], IMG_GetError());
        return 1;
    }
    return 0;
}
