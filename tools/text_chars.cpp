// Prints every character the game's texts use, in every language, as UTF-8
// on one line: the web build cuts its fonts down to them (tools/web_fonts.py).
// The same walk as the glyph test's, so the page draws whatever it checks.
// Then a line for each language: its code, its system languages (comma
// separated), its name in the menu and the characters of its own texts,
// tab separated, from which the build learns which faces a language needs.

#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "platform/sdl/font_chain.h"
#include "text/txt.h"

namespace {

std::string Text_of(const std::set<char32_t>& chars) {
    std::u32string s;
    for (char32_t c : chars)
        if (c != U'\n' && c != U'\r' && c != U'\t') s += c;
    return platform::U32_to_utf8(s);
}

}  // namespace

int main() {
    std::set<char32_t> chars;
    std::string languages;
    for (const Language& l : Txt::Languages()) {
        std::set<char32_t> own;
        auto add = [&](std::string_view s) {
            for (char32_t c : platform::Utf8_to_u32(s)) own.insert(c);
        };
        if (l.texts) For_each_text(*l.texts, add);
        std::string systems;
        for (const char* s : l.system_languages)
            if (s) systems += std::string(systems.empty() ? "" : ",") + s;
        languages += std::string(l.code) + "\t" + systems + "\t" + l.menu_name + "\t" + Text_of(own) + "\n";
        chars.insert(own.begin(), own.end());
        for (char32_t c : platform::Utf8_to_u32(l.menu_name)) chars.insert(c);
    }
    std::fputs(Text_of(chars).c_str(), stdout);
    std::fputc('\n', stdout);
    std::fputs(languages.c_str(), stdout);
}
