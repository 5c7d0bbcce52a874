// Prints every character the game's texts use, in every language, as UTF-8
// on one line: the web build cuts its fonts down to them (tools/web_fonts.py).
// The same walk as the glyph test's, so the page draws whatever it checks.

#include <cstdio>
#include <set>
#include <string_view>

#include "platform/sdl/font_chain.h"
#include "text/txt.h"

int main() {
    std::set<char32_t> chars;
    auto add = [&](std::string_view s) {
        for (char32_t c : platform::Utf8_to_u32(s)) chars.insert(c);
    };
    for (const Language& l : Txt::Languages()) {
        add(l.menu_name);
        if (l.texts) For_each_text(*l.texts, add);
    }
    std::u32string all(chars.begin(), chars.end());
    std::fputs(platform::U32_to_utf8(all).c_str(), stdout);
    std::fputc('\n', stdout);
}
