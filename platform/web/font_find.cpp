// Finding a face on a web page: the page ships the faces the desktop finds
// through fontconfig, cut down to the characters the game's texts use, in
// its preloaded files (tools/web.sh puts them there).
#include "platform/sdl/font_chain.h"

#include <sys/stat.h>

namespace platform {

std::optional<Font_face> Find_face(const std::string& family, bool bold) {
    struct Shipped {
        const char* family;
        const char* regular;
        const char* bold;
    };
    static constexpr Shipped shipped[] = {
        {"Noto Sans", "/fonts/NotoSans-Regular.ttf", "/fonts/NotoSans-Bold.ttf"},
        {"Noto Sans CJK JP", "/fonts/NotoSansCJKjp-Regular.otf", "/fonts/NotoSansCJKjp-Bold.otf"},
    };
    for (const Shipped& s : shipped) {
        if (family != s.family) continue;
        const char* file = bold ? s.bold : s.regular;
        struct stat st {};
        if (stat(file, &st) != 0) return std::nullopt;
        return Font_face{family, file, 0};
    }
    return std::nullopt;
}

}  // namespace platform
