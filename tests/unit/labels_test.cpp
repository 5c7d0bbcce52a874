// The localised-label components: a caption filled from its table when it
// wakes, the wide-glyph font rule for "jp" and "ch", Font_fix, and a text_id
// outside its table left as laid out.

#include <gtest/gtest.h>

#include <string>

#include "core/vocabulary.h"
#include "scenes/kit.h"
#include "support/headless.h"
#include "text/labels.h"
#include "text/txt.h"

namespace {

// Must differ from wide_font_size and from the 32 in the Font_fix cases, or a caption whose size
// was changed could not be told from an untouched one.
constexpr int laid_out_size = 52;

std::string Repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += unit;
    return s;
}

// In() comes before Caption(): the components read the tables when they wake, and the tables
// belong to the language of the last scene load. Each test then compares the label with the text,
// size and best fit it was laid out with.
class Labels : public ::testing::Test {
protected:
    // The menu in `land`, so the tables are built as a player would see them.
    void In(const std::string& land) {
        // The language is stored before the load because loading the scene is what builds the
        // tables from it.
        h.prefs.Set_string(Keys::land, land);
        h.Load("Main");
    }
    // A caption laid out with best fit at laid_out_size, carrying C once it wakes.
    template <class C, class... Args>
    engine::Text_label& Caption(Args... args) {
        // The new object hangs under the root, so the tree owns it and the returned label is only
        // borrowed. C is added last, to an object that already has its label with text, size and
        // best fit set.
        engine::Object* root = h.engine->Root();
        engine::Object& o = h.engine->Instantiate(
            [&](engine::Object& r) {
                auto& t = r.Add_text();
                t.Set_text("laid out");
                t.Set_font_size(laid_out_size);
                t.Set_best_fit(true);
                r.Add<C>(args...);
            },
            *root, "caption");
        return *o.text();
    }
    Headless h;
};

}  // namespace

TEST_F(Labels, wide_glyph_rule_turns_on_at_21_utf16_units) {
    struct Case {
        const char* land;
        std::string text;
        bool fixed;
    };
    const std::string cjk = "\xE6\x97\xA5";            // one unit, three bytes
    const std::string astral = "\xF0\x9F\x98\x80";     // two units
    // Length alone is not enough: the long "en" and "de" texts keep their layout. Twenty copies of
    // the three-byte character are 60 bytes but 20 units, so counting bytes would fail the first
    // case, and counting characters would fail the one with 19 + 2 units.
    for (const Case& c : {Case{"jp", Repeat(cjk, 20), false},
                          {"jp", Repeat(cjk, 21), true},
                          {"jp", Repeat(cjk, 19) + astral, true},   // 21 units in 20 characters
                          {"ch", Repeat("a", 20), false},
                          {"ch", Repeat("a", 21), true},
                          {"en", Repeat("a", 60), false},
                          {"de", Repeat(cjk, 40), false}}) {
        In(c.land);
        // A fixture entry of the exact length, in a table the language has built.
        Txt::loc_plus[5] = Txt_entry(c.text.c_str());
        // Both tables get the text after In(), whose load would otherwise build them over it; the
        // captions made next read index 5 as they wake.
        Txt::base_loc[5] = Txt_entry(c.text.c_str());
        engine::Text_label& plus = Caption<Localizate_plus>(5);
        engine::Text_label& base = Caption<Localize_base>(5);
        for (engine::Text_label* t : {&plus, &base}) {
            EXPECT_EQ(t->Text(), c.text) << c.land;
            // When the rule applies, two things change together: best fit goes off and the size
            // becomes wide_font_size. Otherwise both stay as laid out.
            EXPECT_EQ(t->Best_fit(), !c.fixed) << c.land << " " << Utf16_length(c.text);
            EXPECT_EQ(t->Font_size(), c.fixed ? wide_font_size : laid_out_size) << c.land;
        }
    }
}

TEST_F(Labels, a_text_id_outside_its_table_keeps_the_laid_out_caption) {
    In("jp");
    // The `allocated` count is itself the first index past the end, so it tests the upper bound
    // exactly as -1 tests the lower one.
    for (int32_t id : {-1, -70, table_size::loc_plus.allocated, 1000}) {
        engine::Text_label& t = Caption<Localizate_plus>(id);
        EXPECT_EQ(t.Text(), "laid out") << id;
        EXPECT_EQ(t.Font_size(), laid_out_size) << id;
        EXPECT_TRUE(t.Best_fit()) << id;
    }
    for (int32_t id : {-1, table_size::base_loc.allocated}) {
        engine::Text_label& t = Caption<Localize_base>(id);
        EXPECT_EQ(t.Text(), "laid out") << id;
        EXPECT_TRUE(t.Best_fit()) << id;
    }
}

TEST_F(Labels, entries_no_language_fills_show_empty) {
    In("jp");
    // `filled` is the first index with no language text and `allocated - 1` the last valid one.
    // Both are inside their tables, so unlike an id out of range they replace the laid-out
    // caption, with an empty text.
    engine::Text_label& plus = Caption<Localizate_plus>(table_size::loc_plus.filled);
    engine::Text_label& base = Caption<Localize_base>(table_size::base_loc.allocated - 1);
    EXPECT_EQ(plus.Text(), "");
    EXPECT_EQ(base.Text(), "");
    EXPECT_TRUE(plus.Best_fit()) << "an empty text is never longer than 20";
}

TEST_F(Labels, font_fix_applies_only_in_wide_glyph_languages) {
    struct Case {
        const char* land;
        int32_t size;
        int expect_font;
        bool best_fit;
        int32_t stored;   // what the component keeps in `size`
    };
    // A size of 0 asks for wide_font_size, which is also written back to the component; 32 is used
    // as given. In "en" and "ko" neither the label nor the stored size changes, so 0 stays 0.
    for (Case c : {Case{"jp", 0, wide_font_size, false, wide_font_size}, {"jp", 32, 32, false, 32},
                   {"ch", 0, wide_font_size, false, wide_font_size}, {"en", 0, laid_out_size, true, 0},
                   {"ko", 32, laid_out_size, true, 32}}) {
        In(c.land);
        engine::Text_label& t = Caption<Font_fix>(c.size);
        EXPECT_EQ(t.Font_size(), c.expect_font) << c.land << " " << c.size;
        EXPECT_EQ(t.Best_fit(), c.best_fit) << c.land;
        // The caption just instantiated is the newest child of the root, hence back().
        Font_fix* f = h.engine->Root()->Children().back()->Get<Font_fix>();
        EXPECT_EQ(f->size, c.stored) << c.land << " " << c.size;
    }
}

TEST_F(Labels, font_fix_without_a_label_does_nothing) {
    In("jp");
    engine::Object& o = h.engine->Instantiate([](engine::Object& r) { r.Add<Font_fix>(0); }, *h.engine->Root(), "bare");
    Font_fix* f = o.Get<Font_fix>();
    EXPECT_EQ(f->txt, nullptr);
    // With a label, "jp" would have turned this 0 into wide_font_size; without one the component
    // stops before that write.
    EXPECT_EQ(f->size, 0);
}

TEST_F(Labels, the_kit_gives_each_caption_its_component) {
    In("jp");
    engine::Object& root = *h.engine->Root();
    // The kind of kit::Text decides the component: Loc_plus and Base_loc give the two table
    // components with the id passed on, Wrd gives Font_fix with the font size, and a plain string
    // gives none.
    kit::Label(root, "plus", engine::Rect::Fill(), kit::Text::Loc_plus(2));
    kit::Label(root, "base", engine::Rect::Fill(), kit::Text::Base_loc(2));
    kit::Label(root, "wrd", engine::Rect::Fill(), kit::Text::Wrd(34), kit::font_title);
    kit::Label(root, "literal", engine::Rect::Fill(), kit::Text("Chainhold"));
    EXPECT_EQ(root.Find("plus")->Get<Localizate_plus>()->text_id, 2);
    EXPECT_EQ(root.Find("plus")->text()->Text(), Txt::loc_plus[2].Str());
    EXPECT_EQ(root.Find("base")->Get<Localize_base>()->text_id, 2);
    EXPECT_EQ(root.Find("base")->text()->Text(), Txt::base_loc[2].Str());
    ASSERT_NE(root.Find("wrd")->Get<Font_fix>(), nullptr);
    EXPECT_EQ(root.Find("wrd")->Get<Font_fix>()->size, kit::font_title) << "keeps its laid-out size";
    // Font_fix switched best fit off because the language is "jp"; a language without wide glyphs
    // would leave it on.
    EXPECT_FALSE(root.Find("wrd")->text()->Best_fit());
    EXPECT_EQ(root.Find("literal")->Components().size(), 0u) << "a literal is no table text";

    // Every table caption the menu lays out carries one of the three.
    h.Load("Main");
    EXPECT_NE(h.engine->Root()->Find("Canvas/Menu/Continue/caption")->Get<Localizate_plus>(), nullptr);
    EXPECT_NE(h.engine->Root()->Find("Panels/Start_pan/panel/body/Goal/target_0/caption")->Get<Font_fix>(), nullptr);
}
