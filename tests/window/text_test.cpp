// The font chain and text layout, on the fonts installed here.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <future>
#include <mutex>

#include "engine/stand_ins.h"
#include "platform/sdl/font_chain.h"
#include "platform/sdl/font_metrics.h"
#include "text/txt.h"

using platform::Font_chain;

struct Fonts : ::testing::Test {
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0);
        std::string error;
        chain = Font_chain::Open(error).release();
        ASSERT_NE(chain, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete chain;
        chain = nullptr;
        TTF_Quit();
    }
    static Font_chain* chain;
};
Font_chain* Fonts::chain = nullptr;

TEST_F(Fonts, the_chain_is_noto_sans_then_noto_sans_cjk) {
    ASSERT_EQ(chain->Members(), 2);
    EXPECT_EQ(chain->Family(0), "Noto Sans");
    EXPECT_EQ(chain->Family(1), "Noto Sans CJK JP");
}

TEST_F(Fonts, each_letter_comes_from_the_first_font_that_has_it) {
    // Serbian, Turkish and Romanian letters the CJK face lacks stay with Noto
    // Sans; ideographs, kana and Hangul come from the CJK face.
    for (char32_t c : std::u32string(U"AђљњћџğşİıșțЖé€"))
        EXPECT_EQ(chain->Member_for(c), 0) << std::hex << uint32_t(c);
    for (char32_t c : std::u32string(U"奴隷ようこそ환영、"))
        EXPECT_EQ(chain->Member_for(c), 1) << std::hex << uint32_t(c);
}

TEST_F(Fonts, mixed_text_is_cut_into_runs_on_one_line) {
    auto b = platform::Lay_out_text(*chain, "Hoş 奴隷 ђ", 40, false, 0);
    ASSERT_EQ(b.lines.size(), 1u);
    auto& p = b.lines[0].pieces;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].member, 0);
    EXPECT_EQ(p[0].utf8, "Hoş ");
    EXPECT_EQ(p[1].member, 1);
    EXPECT_EQ(p[1].utf8, "奴隷 ");
    EXPECT_EQ(p[2].utf8, "ђ");
    EXPECT_EQ(p[1].x, p[0].w);
    EXPECT_EQ(b.lines[0].w, p[2].x + p[2].w);
}

TEST_F(Fonts, wrapping_breaks_at_spaces_and_between_cjk_never_inside_a_word) {
    int two_words = platform::Lay_out_text(*chain, "estate estate", 40, false, 0).w;
    auto words = platform::Lay_out_text(*chain, "estate estate estate", 40, false, two_words);
    ASSERT_EQ(words.lines.size(), 2u);
    EXPECT_EQ(words.lines[0].w, two_words);
    EXPECT_EQ(words.lines[1].pieces[0].utf8, "estate");   // no space left at the start

    auto cjk = platform::Lay_out_text(*chain, "奴隷の市場へようこそ。", 40, false, 40 * 4);
    EXPECT_GE(cjk.lines.size(), 3u);
    for (auto& l : cjk.lines) {
        EXPECT_LE(l.w, 40 * 4);
        EXPECT_NE(l.pieces[0].utf8.rfind("。", 0), 0u) << "a closing mark began a line";
    }
    // A word too long for the line is never cut: it overflows whole (best fit
    // shrinks it) and goes down whole.
    auto long_word = platform::Lay_out_text(*chain, "Pneumonoultramicroscopic", 40, false, 150);
    ASSERT_EQ(long_word.lines.size(), 1u);
    EXPECT_GT(long_word.lines[0].w, 150);
    auto after = platform::Lay_out_text(*chain, "a Manufacture", 40, false, 150);
    ASSERT_EQ(after.lines.size(), 2u);
    EXPECT_EQ(after.lines[1].pieces[0].utf8, "Manufacture");

    // A mark set after a space never begins a line: it goes down with its word.
    for (const char* text : {"Esclaves évadés ce mois-ci :", "C'est vrai ?", "Oui, attention !", "hausse de 20 %",
                             "le prix ; la part"}) {
        const std::string t = text;
        const size_t mark = t.find_last_of(":;!?%");
        const int without = platform::Lay_out_text(*chain, t.substr(0, mark - 1), 40, false, 0).w;
        auto b = platform::Lay_out_text(*chain, t, 40, false, without);   // room for all before the mark
        ASSERT_GE(b.lines.size(), 2u) << text;
        for (auto& l : b.lines) {
            std::string line;
            for (auto& p : l.pieces) line += p.utf8;
            EXPECT_NE(line[0], t[mark]) << text << ": the mark began a line";
        }
    }
    auto forced = platform::Lay_out_text(*chain, "one\ntwo\n\nfour", 40, false, 0);
    EXPECT_EQ(forced.lines.size(), 4u);
    EXPECT_EQ(forced.h, 4 * forced.line_h);
    EXPECT_TRUE(platform::Lay_out_text(*chain, "", 40, false, 100).lines.empty());
}

TEST_F(Fonts, best_fit_takes_the_largest_size_that_fits) {
    const char* text = "Best fit shrinks this long sentence until it fits";
    int size = platform::Best_fit_size(*chain, text, 80, false, true, 400, 120, 10);
    EXPECT_LT(size, 80);
    auto at = platform::Lay_out_text(*chain, text, size, false, 400);
    EXPECT_LE(at.h, 120);
    EXPECT_LE(at.w, 400);
    auto above = platform::Lay_out_text(*chain, text, size + 1, false, 400);
    EXPECT_TRUE(above.h > 120 || above.w > 400);
    EXPECT_EQ(platform::Best_fit_size(*chain, "Hi", 40, false, true, 400, 120, 10), 40);   // never grows
}

// A face that comes after the start (a page's CJK letters). Until it is in,
// its letters come from the first face (boxes), are counted (a text that
// asked for one is not to be kept) and the chain waits; the identity is the
// one with the face all along. Once in, they come from it and what was laid
// out before is to be laid out again; one that never comes leaves boxes,
// still counted.
TEST_F(Fonts, letters_of_a_face_still_to_come_wait_for_it_then_come_from_it) {
    namespace fs = std::filesystem;
    const auto latin = platform::Find_face("Noto Sans", false);
    const auto cjk = platform::Find_face("Noto Sans CJK JP", false);
    ASSERT_TRUE(latin && cjk);
    const fs::path dir = fs::temp_directory_path() / ("chainhold-late-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (bool comes : {true, false}) {
        const std::string file = (dir / "late-face").string();
        fs::remove(file);
        std::vector<platform::Chain_faces> faces{{*latin, std::nullopt, false, {}},
                                                 {{cjk->family, file, cjk->index}, std::nullopt, true, {"given", ""}}};
        std::string error;
        auto late = Font_chain::Open(std::move(faces), "", error);
        ASSERT_NE(late, nullptr) << error;
        const std::string identity = late->Identity();
        EXPECT_NE(identity.find(file + "#" + std::to_string(cjk->index) + ":given"), std::string::npos) << identity;
        EXPECT_EQ(late->Member_for(U'é'), 0);
        EXPECT_FALSE(late->Waiting());
        EXPECT_FALSE(late->Used_late());
        EXPECT_EQ(late->Member_for(U'奴'), 0);
        EXPECT_TRUE(late->Waiting());
        EXPECT_TRUE(late->Used_late());
        EXPECT_EQ(late->Asked_late(), 1u);
        const int boxed = platform::Lay_out_text(*late, "奴隷", 40, false, 0).w;
        EXPECT_GT(late->Asked_late(), 1u);   // asked each time, not remembered
        if (comes) fs::create_symlink(cjk->file, file);
        late->Faces_arrived(comes);
        EXPECT_FALSE(late->Waiting());
        EXPECT_EQ(late->Generation(), comes ? 1u : 0u);
        const uint64_t asked = late->Asked_late();
        EXPECT_EQ(late->Member_for(U'奴'), comes ? 1 : 0);
        const int drawn = platform::Lay_out_text(*late, "奴隷", 40, false, 0).w;
        EXPECT_EQ(late->Asked_late() > asked, !comes);
        if (comes) EXPECT_EQ(drawn, platform::Lay_out_text(*chain, "奴隷", 40, false, 0).w);
        else EXPECT_EQ(drawn, boxed);
        EXPECT_EQ(late->Identity(), identity);
    }
    fs::remove_all(dir);
}

TEST(Utf8, bad_bytes_become_replacement_characters) {
    EXPECT_EQ(platform::Utf8_to_u32("a\xC3\xA9\xFF" "b\xE4\xB8"), std::u32string(U"aé\uFFFDb\uFFFD\uFFFD"));
    EXPECT_EQ(platform::U32_to_utf8(U"ş奴😀"), "ş奴😀");
}

// Every text a window of the game may show, in every language: the engine's
// estimate is never shorter than the fonts' layout, and the window's service
// answers what the painter lays out.
TEST_F(Fonts, the_estimate_errs_tall_and_the_service_measures_as_drawn) {
    const engine::Text_estimate estimate;
    std::promise<Font_chain*> ready;
    ready.set_value(chain);
    std::mutex lock;
    const platform::Font_metrics metrics(ready.get_future().share(), lock);
    struct Size {
        int width, px;
    };
    double est_sum = 0, real_sum = 0;
    int checked = 0;
    for (const Language& l : Txt::Languages()) {
        auto check = [&](const auto& table) {
            for (const char* s : table) {
                if (!s || !*s) continue;
                for (Size z : {Size{863, 44}, Size{431, 22}}) {
                    const int real = platform::Lay_out_text(*chain, s, z.px, false, z.width).h;
                    const int est = estimate.Wrapped_height_px(s, z.width, z.px, false);
                    EXPECT_GE(est, real) << l.code << " at " << z.px << " px: " << s;
                    EXPECT_EQ(metrics.Wrapped_height_px(s, z.width, z.px, false), real) << l.code << ": " << s;
                    est_sum += est, real_sum += real, ++checked;
                }
            }
        };
        check(l.texts->wrd);
        check(l.texts->icon_info);
        check(l.texts->tech_info);
        check(l.texts->mod_info);
        check(l.texts->own);
    }
    EXPECT_GT(checked, 1000);
    // Roomier, but not so much that a fitted window looks empty.
    EXPECT_LT(est_sum / real_sum, 1.6) << "estimate / real over " << checked << " texts";
    std::printf("estimate / real height over %d texts: %.3f\n", checked, est_sum / real_sum);
}
