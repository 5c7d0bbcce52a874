// Makes at build time the rasters a first start would spend longest on (the
// full-screen backgrounds), in the picture cache's own format, for the window
// to read from beside the program when its own cache lacks them
// (tools/prerender.sh adds the rest of the first screens' pictures).
//
//   prerender OUT_DIR SVG_FILE... --sizes WxH...
//
// Each picture is rasterised by the window's own code at the largest size
// within WxH that keeps its proportions (give the size the window asks for),
// so a first start shows exactly what it would have drawn itself.

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/raster_cache.h"
#include "platform/sdl/tree_painter.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: prerender OUT_DIR SVG_FILE... --sizes WxH...\n");
        return 2;
    }
    const std::string out = argv[1];
    std::vector<std::string> files;
    std::vector<std::pair<int, int>> sizes;
    bool in_sizes = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sizes") == 0) in_sizes = true;
        else if (!in_sizes) files.push_back(argv[i]);
        else {
            int w = 0, h = 0;
            if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2 || w < 1 || h < 1) return 2;
            sizes.push_back({w, h});
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
    platform::Raster_cache cache(out);
    for (const std::string& file : files) {
        std::ifstream f(file, std::ios::binary);
        std::ostringstream ss;
        ss << f.rdbuf();
        const std::string svg = ss.str();
        float sw = 0, sh = 0;
        platform::Svg_size(svg, sw, sh);
        if (!f || sw <= 0 || sh <= 0) {
            std::fprintf(stderr, "prerender: cannot read %s\n", file.c_str());
            return 1;
        }
        for (auto [w, h] : sizes) {
            const float k = std::min(float(w) / sw, float(h) / sh);
            const int pw = std::max(1, int(std::ceil(sw * k))), ph = std::max(1, int(std::ceil(sh * k)));
            platform::Raster r = platform::Make_raster(platform::Raster_cache(""), svg, pw, ph);
            if (!r.surface || !cache.Save(r.key, r.surface)) {
                std::fprintf(stderr, "prerender: cannot make %s at %dx%d\n", file.c_str(), pw, ph);
                return 1;
            }
            SDL_FreeSurface(r.surface);
        }
    }
    return 0;
}
