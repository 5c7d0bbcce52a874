// Every character of every language's texts is drawn by the fonts the game
// loads: a missing glyph would show as an empty box on a player's screen.

#include <gtest/gtest.h>

#include <set>

#include "platform/sdl/font_chain.h"
#include "text/txt.h"

using platform::Font_chain;

namespace {

bool Is_cjk(char32_t c) {
    return (c >= 0x3000 && c <= 0x30ff) || (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) ||
           (c >= 0x1100 && c <= 0x11ff) || (c >= 0x3130 && c <= 0x318f) || (c >= 0xff00 && c <= 0xffef);
}

}  // namespace

TEST(Glyphs, every_character_of_every_language_is_in_the_font_chain) {
    ASSERT_EQ(TTF_Init(), 0);
    std::string error;
    std::unique_ptr<Font_chain> chain = Font_chain::Open(error);
    ASSERT_NE(chain, nullptr) << error;
    int languages = 0;
    for (const Language& l : Txt::Languages()) {
        // The menu shows every language's name, whether it has texts yet or not.
        std::set<char32_t> chars;
        for (char32_t c : platform::Utf8_to_u32(l.menu_name)) chars.insert(c);
        if (l.texts) {
            ++languages;
            For_each_text(*l.texts, [&](std::string_view s) {
                for (char32_t c : platform::Utf8_to_u32(s)) chars.insert(c);
            });
        }
        for (char32_t c : chars) {
            if (c == '\n') continue;
            EXPECT_NE(c, char32_t(0xfffd)) << l.code << ": a text that is not UTF-8";
            const int m = chain->Member_for(c);
            EXPECT_TRUE(TTF_GlyphIsProvided32(chain->Font(m, 40, false), c))
                << l.code << ": U+" << std::hex << uint32_t(c) << " has no glyph in any font";
            if (Is_cjk(c)) {
                EXPECT_EQ(chain->Family(m).rfind("Noto Sans CJK", 0), 0u) << l.code << ": U+" << std::hex << uint32_t(c);
            }
        }
    }
    EXPECT_GE(languages, 1);
    chain.reset();
    TTF_Quit();
}
