// Every caption of every language fits its box at the phone sizes the game is
// laid out for: the real scenes are built headless, their panels and windows
// opened one by one, and each shown label is laid out as the painter lays it
// out (the same fonts, the size best fit picks, wrapping at the box width).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/back_key.h"
#include "panels/biz_pan.h"
#include "panels/ent_pan.h"
#include "panels/slave_pan.h"
#include "panels/summ_pan.h"
#include "panels/tech_pan.h"
#include "panels/trade_pan.h"
#include "platform/sdl/font_chain.h"
#include "platform/sdl/font_metrics.h"
#include "platform/tree_layout.h"
#include "platform/sdl/tree_painter.h"
#include "scenes/kit.h"
#include "shell/inter.h"
#include "shell/main_menu.h"
#include "shell/start_pan.h"
#include "shell/wiki_pan.h"
#include "support/estate.h"
#include "support/headless.h"
#include "text/txt.h"

namespace {

struct Screen_size {
    int w, h;
};
const Screen_size sizes[] = {{1080, 1920}, {1080, 2400}, {540, 960}};

// Clear space kept between two captions side by side, in reference pixels.
constexpr float caption_gap = 8;

bool Cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}
std::vector<std::u32string> Words(const std::u32string& s) {
    std::vector<std::u32string> out(1);
    for (char32_t c : s) {
        if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r') {
            if (!out.back().empty()) out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    if (out.back().empty()) out.pop_back();
    return out;
}
// A word of a script with spaces that a line holds only part of.
std::string Cut_word(const std::string& text, const platform::Text_block& b) {
    const std::vector<std::u32string> words = Words(platform::Utf8_to_u32(text));
    for (const platform::Text_line& l : b.lines) {
        std::string line;
        for (const platform::Text_piece& p : l.pieces) line += p.utf8;
        for (const std::u32string& w : Words(platform::Utf8_to_u32(line))) {
            bool cjk = false;
            for (char32_t c : w) cjk = cjk || Cjk(c);
            if (!cjk && std::find(words.begin(), words.end(), w) == words.end()) return platform::U32_to_utf8(w);
        }
    }
    return {};
}

// Where the painter puts a laid-out label's text in its box.
platform::Px_rect Ink(const platform::Placed& p, const platform::Drawn_label& d) {
    const engine::Text_label& t = *p.object->text();
    platform::Px_rect r{std::round(p.box.x), std::round(p.box.y), float(d.block.w), float(d.block.h)};
    const float bw = float(d.box_w), bh = float(d.box_h);
    if (t.Alignment() == engine::Align::center) r.x += std::floor((bw - r.w) / 2);
    if (t.Alignment() == engine::Align::right) r.x += bw - r.w;
    if (t.Vertical() == engine::Align::center) r.y += std::floor((bh - r.h) / 2);
    if (t.Vertical() == engine::Align::right) r.y += bh - r.h;
    return r;
}

// Two labels near each other in the tree: one row, one panel.
bool Kin(const engine::Object* a, const engine::Object* b) {
    const engine::Object* pa = a;
    for (int i = 0; i < 3 && pa; ++i, pa = pa->Parent()) {
        const engine::Object* pb = b;
        for (int j = 0; j < 3 && pb; ++j, pb = pb->Parent())
            if (pa == pb) return true;
    }
    return false;
}

// True when an ancestor is a list area: the list scrolls what does not fit
// its view, so only the label's own box must hold the text.
bool In_scroll_area(const engine::Object& o) {
    for (const engine::Object* p = o.Parent(); p; p = p->Parent())
        if (p->list()) return true;
    return false;
}

// What a fitted window keeps clear above and below at its tallest.
constexpr float window_margin = 96;

// The text of an information window or a dialog, which the opener fits.
bool Fitted_text(const engine::Object& o) {
    if (o.name != "info" || !o.Parent() || o.Parent()->name != "panel" || !o.Parent()->Parent()) return false;
    const std::string& w = o.Parent()->Parent()->name;
    return w == "Info_win" || w == "Dialog_win";
}

class Fit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0);
        std::string error;
        fonts = platform::Font_chain::Open(error).release();
        ASSERT_NE(fonts, nullptr) << error;
        std::promise<platform::Font_chain*> ready;
        ready.set_value(fonts);
        metrics = new platform::Font_metrics(ready.get_future().share(), metrics_lock);
    }
    static void TearDownTestSuite() {
        delete metrics;
        metrics = nullptr;
        delete fonts;
        fonts = nullptr;
        TTF_Quit();
    }
    void TearDown() override { Data::mods.reset(); }

    // A fresh store in `code`, the screen at `size`.
    void Start(const std::string& code, Screen_size size) {
        h = std::make_unique<Headless>();
        h->screen.w = size.w;
        h->screen.h = size.h;
        h->prefs.Set_string("Land", code);
        // Windows fitted to their texts by the fonts they are drawn with.
        h->text_metrics = metrics;
        h->Boot();
        now = size;
        lang = code;
    }
    void Load(const std::string& scene) {
        h->Load(scene);
        h->engine->Frame(0);
    }
    engine::Object* Find(const std::string& path) { return h->engine->Root()->Find(path); }

    // Every label shown now: its text fits the width of its box at the size
    // the painter draws it; wrapped or not, its lines fit the box's height.
    void Check(const std::string& what) {
        h->engine->Frame(0);
        const auto items = platform::Lay_out(*h->engine->Root(), now.w, now.h);
        int labels = 0;
        struct Shown {
            const platform::Placed* p;
            platform::Px_rect ink;
            int px;
        };
        std::vector<Shown> shown;
        const auto drawn = platform::Lay_out_labels(*fonts, items);
        for (size_t k = 0; k < items.size(); ++k) {
            const platform::Placed& p = items[k];
            const auto& d = drawn[k];
            if (!p.object->text() || p.clip.Empty() || !d) continue;
            ++labels;
            shown.push_back({&p, Ink(p, *d), d->px});
            const engine::Text_label& t = *p.object->text();
            std::ostringstream where;
            where << lang << " " << now.w << "x" << now.h << " " << what << ": " << p.object->Path() << " \""
                  << t.Text() << "\" at " << d->px << " px in " << d->box_w << "x" << d->box_h;
            // Nothing is drawn below the legible minimum, best fit or not.
            EXPECT_GE(d->px, d->min_px) << where.str();
            // A window fitted to its text draws it at the laid-out size,
            // unless the text needs more than the screen.
            if (Fitted_text(*p.object)) {
                const platform::Placed* panel = platform::Find_placed(items, p.object->Parent());
                const bool at_most = panel && panel->box.h >= float(now.h) - 2 * window_margin * p.scale - 1;
                if (!at_most) {
                    EXPECT_EQ(d->px, int(std::lround(float(t.Font_size()) * p.scale))) << where.str() << " was shrunk";
                }
            }
            EXPECT_LE(d->block.w, d->box_w) << where.str() << " is too wide";
            EXPECT_LE(d->block.h, d->box_h) << where.str() << " is too tall (" << d->block.lines.size() << " lines)"
                                            << (In_scroll_area(*p.object) ? ", its row in a scroll area" : "");
            const std::string cut = Cut_word(t.Text(), d->block);
            EXPECT_TRUE(cut.empty()) << where.str() << " breaks inside a word (\"" << cut << "\")";
        }
        // Captions side by side keep clear of each other.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Shown &a = shown[i], &b = shown[j];
                if (!Kin(a.p->object, b.p->object)) continue;
                // One caption's two states (a switch off, and on over it) stack.
                const bool same = a.p->object->text()->Text() == b.p->object->text()->Text();
                if (same && a.ink.x < b.ink.x + b.ink.w && b.ink.x < a.ink.x + a.ink.w) continue;
                const float top = std::max(a.ink.y, b.ink.y), bottom = std::min(a.ink.y + a.ink.h, b.ink.y + b.ink.h);
                if (bottom - top <= 0) continue;   // not side by side
                const float gap = std::max(b.ink.x - (a.ink.x + a.ink.w), a.ink.x - (b.ink.x + b.ink.w));
                EXPECT_GE(gap, caption_gap * a.p->scale - 1)
                    << lang << " " << now.w << "x" << now.h << " " << what << ": " << a.p->object->Path() << " \""
                    << a.p->object->text()->Text() << "\" and " << b.p->object->Path() << " \""
                    << b.p->object->text()->Text() << "\" are " << gap << " px apart";
            }
        // Buttons side by side in one row draw their captions at one size:
        // the labels of one name and one laid-out size on sibling buttons
        // whose boxes share a line. Figures (`value`) fit each its own box.
        for (size_t i = 0; i < shown.size(); ++i) {
            const engine::Object& la = *shown[i].p->object;
            const platform::Placed* a = Row_button(items, la);
            if (!a) continue;
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const engine::Object& lb = *shown[j].p->object;
                const platform::Placed* b = Row_button(items, lb);
                if (!b || b->object == a->object || b->object->Parent() != a->object->Parent() || la.name != lb.name ||
                    la.text()->Font_size() != lb.text()->Font_size())
                    continue;
                const float top = std::max(a->box.y, b->box.y), bottom = std::min(a->box.y + a->box.h, b->box.y + b->box.h);
                if (bottom - top <= 0) continue;   // one above the other
                EXPECT_EQ(shown[i].px, shown[j].px)
                    << lang << " " << now.w << "x" << now.h << " " << what << ": " << shown[i].p->object->Path() << " \""
                    << shown[i].p->object->text()->Text() << "\" and " << shown[j].p->object->Path() << " \""
                    << shown[j].p->object->text()->Text() << "\" are in one row at different sizes";
            }
        }
        EXPECT_GT(labels, 0) << what << ": no label shown";
    }
    // The button whose caption `label` is, placed, when it has one.
    static const platform::Placed* Row_button(const std::vector<platform::Placed>& items, const engine::Object& label) {
        if (label.name == "value") return nullptr;
        const engine::Object* b = label.Parent();
        return b && b->button() ? platform::Find_placed(items, b) : nullptr;
    }
    // Closes the topmost window or panel as the back key does.
    void Back() { ASSERT_TRUE(engine::Press_back(*h->engine->Root())); }
    // Shows a window the scene keeps hidden until an event, checks it, hides it.
    void Check_hidden(const std::string& path) {
        engine::Object* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->Set_active(true);
        Check(path);
        o->Set_active(false);
    }
    // Closes whatever the back key closes: the windows and dialogs open now.
    void Close_windows() {
        for (int n = 0; engine::Press_back(*h->engine->Root()); ++n) ASSERT_LT(n, 20) << "a window that never closes";
    }

    void Check_main() {
        Load("Main");
        Check("the menu with its first-start notice");
        Close_windows();
        Check("the menu");
        Main_screen::S->Open_languages();
        Check("the languages");
        Main_screen::S->Close_languages();
        Start_pan::S->Open_pan();
        Check("the setup");
        Start_pan::S->Open_mods_pan();
        Check("the add-ons");
        Start_pan::S->Close_mods_pan(false);
        Start_pan::S->Close_pan();
        for (int page = 0; page < wiki_count; ++page) {
            Wiki_pan::S->Open(page);
            Check("help page " + std::to_string(page));
        }
        Wiki_pan::S->Open(wiki_contents);
        Check("the help contents");
        Wiki_pan::S->Close();
        Check_hidden("Prompts/Free_diamonds");
        Check_hidden("Panels/Loading");
    }

    void Check_game() {
        Load("Game");
        Check("the game screen with its opening window");
        Close_windows();
        Check("the game screen");
        struct Pan {
            const char* name;
            void (*open)();
            void (*close)();
        };
        for (const Pan& p : {Pan{"slaves", [] { Slave_pan::S->Open_pan(); }, [] { Slave_pan::S->Close_pan(); }},
                             {"market", [] { Trade_pan::S->Open_pan(); }, [] { Trade_pan::S->Close_pan(); }},
                             {"summary", [] { Summ_pan::S->Open_pan(); }, [] { Summ_pan::S->Close_pan(); }},
                             {"business", [] { Biz_pan::S->Open_pan(); }, [] { Biz_pan::S->Close_pan(); }},
                             {"enterprises", [] { Ent_pan::S->Open_pan(); }, [] { Ent_pan::S->Close_pan(); }},
                             {"research", [] { Tech_pan::S->Open_pan(); }, [] { Tech_pan::S->Close_pan(); }}}) {
            p.open();
            Check(std::string("the ") + p.name + " panel");
            p.close();
        }
        // Every slave type on the slaves panel, and its release question.
        Slave_pan::S->Open_pan();
        for (int t = 0; t < slave_type_count; ++t) {
            Check("the slaves panel, type " + std::to_string(t));
            Slave_pan::S->Give_freedom();
            Check("the release question, type " + std::to_string(t));
            Back();
            Slave_pan::S->Switch(1);
        }
        Slave_pan::S->Close_pan();
        for (int icon = 0; icon < table_size::icon_title.filled; ++icon) {
            Data::S->Icon_info(icon);
            Check("the information window of icon " + std::to_string(icon));
            Close_windows();
        }
        for (const char* w : {"Windows/Rebellion/Bunt_win", "Windows/Result/Rez_win"}) Check_hidden(w);
    }

    static platform::Font_chain* fonts;
    static platform::Font_metrics* metrics;
    static std::mutex metrics_lock;
    std::unique_ptr<Headless> h;
    Screen_size now{};
    std::string lang;
};

platform::Font_chain* Fit::fonts = nullptr;
platform::Font_metrics* Fit::metrics = nullptr;
std::mutex Fit::metrics_lock;

TEST_F(Fit, the_legible_minimum_is_what_best_fit_stops_at) {
    // A caption far too long for its box stops shrinking at the kit's minimum.
    Start("en", sizes[0]);
    engine::Object root("Scene");
    engine::Object& c = root.Add_child("C");
    c.Add_canvas().Set_match(1);
    engine::Object& o = c.Add_child("Label", engine::Rect::At({0, 0}, {0, 0}, {200, 60}));
    auto& t = o.Add_text();
    t.Set_text("A caption that is far too long for a box this small");
    t.Set_font_size(kit::font_body);
    t.Set_wrap(false);
    t.Set_best_fit(true);
    for (Screen_size s : sizes) {
        const auto items = platform::Lay_out(root, s.w, s.h);
        const platform::Placed* p = platform::Find_placed(items, &o);
        ASSERT_NE(p, nullptr);
        const auto drawn = platform::Lay_out_labels(*fonts, items);
        const auto& d = drawn[size_t(p - items.data())];
        ASSERT_TRUE(d);
        EXPECT_EQ(d->min_px, int(std::lround(kit::font_min * p->scale)));
        EXPECT_EQ(d->px, d->min_px);
        EXPECT_GT(d->block.w, d->box_w);   // what the fit checks below would catch
    }
}

TEST_F(Fit, a_row_takes_the_largest_size_at_which_every_caption_fits) {
    // Three captions of one row, the middle one too long for its box at the
    // laid-out size: all three take the size it fits at alone; without the
    // row the short ones keep the laid-out size.
    Start("en", sizes[0]);
    engine::Object root("Scene");
    engine::Object& c = root.Add_child("C");
    c.Add_canvas().Set_match(1);
    const char* texts[] = {"Short", "A longer caption", "Mid size"};
    std::vector<engine::Text_label*> labels;
    for (int i = 0; i < 3; ++i) {
        engine::Object& o = c.Add_child("L" + std::to_string(i), engine::Rect::At({0, 0}, {float(i) * 320, 0}, {300, 80}));
        auto& t = o.Add_text();
        t.Set_text(texts[i]);
        t.Set_font_size(kit::font_button);
        t.Set_wrap(false);
        t.Set_best_fit(true);
        labels.push_back(&t);
    }
    auto sizes_drawn = [&](Screen_size s) {
        const auto items = platform::Lay_out(root, s.w, s.h);
        const auto drawn = platform::Lay_out_labels(*fonts, items);
        std::vector<int> px;
        for (engine::Text_label* t : labels)
            for (size_t k = 0; k < items.size(); ++k)
                if (items[k].object->text() == t) px.push_back(drawn[k]->px);
        return px;
    };
    for (Screen_size s : sizes) {
        const std::vector<int> alone = sizes_drawn(s);
        ASSERT_EQ(alone.size(), 3u);
        const float scale = platform::Canvas_scale(*c.canvas(), s.w, s.h);
        const int laid_out = int(std::lround(kit::font_button * scale));
        EXPECT_EQ(alone[0], laid_out);
        EXPECT_LT(alone[1], laid_out);
        EXPECT_GT(alone[1], int(std::lround(kit::font_min * scale)));
        const int row = engine::Text_label::New_size_row();
        for (engine::Text_label* t : labels) t->Set_size_row(row);
        EXPECT_EQ(sizes_drawn(s), std::vector<int>(3, alone[1])) << s.w << "x" << s.h;
        for (engine::Text_label* t : labels) t->Set_size_row(0);
    }
}

// Two layouts that shrank or cut something on some screens, at the four phone
// shapes: the header's second line over a late estate ("0" beside "9.75%" and
// "-186K"), and the foot of the summary's column, the History button.
TEST_F(Fit, the_header_figures_share_a_size_and_the_summary_shows_its_foot_whole) {
    const Screen_size phones[] = {{540, 960}, {1080, 1920}, {1080, 2400}, {1440, 2560}};
    for (Screen_size s : phones) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Start("en", s);
        Load("Game");
        Close_windows();
        Late_game(*Data::S, *Data::S->save);
        Inter::S->Up_main_screen();
        h->engine->Frame(0);
        auto items = platform::Lay_out(*h->engine->Root(), s.w, s.h);
        auto drawn = platform::Lay_out_labels(*fonts, items);
        std::vector<int> px;
        std::vector<std::string> texts;
        for (const engine::Text_label* t : {Inter::S->secur_txt, Inter::S->bunt_txt, Inter::S->profit_txt,
                                            Inter::S->slaves_all_txt})
            for (size_t k = 0; k < items.size(); ++k)
                if (items[k].object->text() == t && drawn[k]) {
                    px.push_back(drawn[k]->px);
                    texts.push_back(t->Text());
                }
        ASSERT_EQ(px.size(), 4u);
        EXPECT_NE(texts.front().size(), texts[1].size()) << "figures of one length show nothing";
        EXPECT_EQ(px, std::vector<int>(4, px.front())) << texts[0] << " " << texts[1] << " " << texts[2] << " " << texts[3];

        Summ_pan::S->Open_pan();
        h->engine->Frame(0);
        items = platform::Lay_out(*h->engine->Root(), s.w, s.h);
        const engine::Object* history = Find("Panels/Summary/Summ_pan/panel/body/history/History");
        ASSERT_NE(history, nullptr);
        const platform::Placed* p = platform::Find_placed(items, history);
        ASSERT_NE(p, nullptr);
        const platform::Px_rect seen = p->clip.Intersect(p->box);
        EXPECT_NEAR(seen.h, p->box.h, 0.5f) << "the History button is cut by the panel's foot";
        EXPECT_NEAR(seen.w, p->box.w, 0.5f);
        Summ_pan::S->Close_pan();
    }
}

TEST_F(Fit, every_caption_of_every_language_fits_the_menu) {
    for (const Language& l : Txt::Languages())
        for (Screen_size s : sizes) {
            Start(l.code, s);
            Check_main();
        }
}

TEST_F(Fit, every_caption_of_every_language_fits_the_game) {
    for (const Language& l : Txt::Languages())
        for (Screen_size s : sizes) {
            Start(l.code, s);
            Check_game();
        }
}

}  // namespace
