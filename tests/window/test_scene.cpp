// A scene that exercises every widget the window draws, for the window's own
// tests: labels in several scripts, best fit and wrapping, pictures and flat
// panels, buttons in each state, a slider, a scrolling list and a closable
// panel. What the player did is written to "events.txt" in the data folder
// when the program quits, so a test that drives it from outside can check it.

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/back_key.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "platform/sdl/window_app.h"

namespace {

using engine::Align;
using engine::Color;
using engine::Object;
using engine::Rect;

struct Tally : engine::Component {
    static Tally* S;
    int taps = 0, locked_taps = 0, backs = 0, opened = 0, pauses = 0, quits = 0, ticks = 0;
    float slider = 0;
    std::string keys;
    Object* taps_label = nullptr;
    Object* panel = nullptr;
    std::string folder;

    Tally() { S = this; }
    ~Tally() override { S = nullptr; }
    void Awake() override {
        // The screen fitting rule of the game: tall screens match width.
        auto* sc = engine::Engine::S->services.screen;
        if (sc)
            for (auto& ch : object().Parent()->Children())
                if (ch->canvas()) ch->canvas()->Set_match(engine::Canvas::Match_for_screen(sc->Width_px(), sc->Height_px()));
        folder = engine::Engine::S->services.os ? engine::Engine::S->services.os->Data_folder() : ".";
    }
    // A routine due once a second: the loop must wake for it and for nothing else.
    engine::Routine Tick() {
        for (;;) {
            co_await engine::Wait_real_seconds{1};
            ++ticks;
        }
    }
    void Start() override { Start_routine(Tick()); }
    void Update() override {
        auto& kb = engine::Engine::S->keyboard;
        for (const char* k : {"M", "F1", "LShift", "Escape"})
            if (kb.Down(k)) keys += std::string(keys.empty() ? "" : ",") + k;
        if (kb.Down("F1")) engine::Engine::S->services.screen->Capture(folder + "/shot.png");
    }
    void On_pause(bool p) override { pauses += p ? 1 : 0; }
    void On_quit() override {
        ++quits;
        std::ofstream f(folder + "/events.txt");
        f << "taps=" << taps << "\nlocked_taps=" << locked_taps << "\nbacks=" << backs << "\nopened=" << opened
          << "\nslider=" << slider << "\nkeys=" << keys << "\nquits=" << quits << "\nticks=" << ticks
          << "\nframes=" << engine::Engine::S->Frame_count() << "\n";
    }
};
Tally* Tally::S = nullptr;

Object& Panel(Object& parent, const std::string& name, Rect r, Color c, float corner = 28) {
    Object& o = parent.Add_child(name, r);
    auto& im = o.Add_image();
    im.Set_color(c);
    im.Set_corner(corner);
    return o;
}

Object& Label(Object& parent, const std::string& name, Rect r, const std::string& text, int size,
              Color c = engine::white, Align a = Align::center) {
    Object& o = parent.Add_child(name, r);
    auto& t = o.Add_text();
    t.Set_text(text);
    t.Set_font_size(size);
    t.Set_color(c);
    t.Set_alignment(a);
    return o;
}

Object& Button(Object& parent, const std::string& name, Rect r, const std::string& caption, Color c,
               std::function<void()> on_click) {
    Object& b = Panel(parent, name, r, c, 36);
    b.Add_button().on_click = std::move(on_click);
    Label(b, "Text", Rect::Fill(8), caption, 48, {0.1f, 0.07f, 0.05f, 1}).text()->Set_bold(true);
    return b;
}

constexpr Color walnut{0.22f, 0.15f, 0.11f, 1}, ink{0.10f, 0.08f, 0.07f, 1}, gold{0.85f, 0.66f, 0.25f, 1};

void Build(Object& root) {
    Object& ctl = root.Add_child("Tally");
    Tally& tally = ctl.Add<Tally>();
    Object& canvas = root.Add_child("Canvas");
    canvas.Add_canvas();
    Panel(canvas, "Backdrop", Rect::Fill(), {0.09f, 0.07f, 0.06f, 1}, 0);

    // Header band: a title drawn large, best fit into its box.
    Object& header = Panel(canvas, "Header", Rect::Row(0, 200), walnut, 0);
    Object& title = Label(header, "Title", {{0, 0}, {1, 1}, {200, 20}, {-40, -20}}, "Chainhold ledger of the estate", 90);
    title.text()->Set_best_fit(true);
    title.text()->Set_bold(true);
    title.text()->Set_color(gold);
    Object& coin = header.Add_child("Coin", Rect::At({0, 0.5f}, {40, -70}, {140, 140}));
    coin.Add_image().Set_sprite("test_coin");

    // Text in every script the game's languages need, wrapped in one box.
    Object& card = Panel(canvas, "Card", Rect::Row(240, 420, 40), ink);
    Label(card, "Scripts", Rect::Fill(24),
          "Ђ Љ Њ Ћ Џ ђ љ њ ћ џ · Hoş geldiniz ğ ş İ ı · Bun venit ș ț · Добро пожаловать · "
          "ようこそ、奴隷の市場へ。 · 환영합니다 · 欢迎来到庄园",
          52, engine::white, Align::left);
    Object& fit = Panel(canvas, "Fit", Rect::Row(690, 150, 40), walnut);
    Object& fit_label = Label(fit, "Text", Rect::Fill(16),
                              "Best fit shrinks this long sentence until every word of it fits inside its box.", 80,
                              {1, 0.92156863f, 0.015686275f, 1});
    fit_label.text()->Set_best_fit(true);

    // Buttons: one that counts, one that opens a panel, one that takes no taps.
    Object& taps = Label(canvas, "Taps", Rect::Row(860, 80, 40), "Taps: 0", 56, {0, 1, 0, 1});
    tally.taps_label = &taps;
    Button(canvas, "Tap", Rect::At({0, 0}, {40, 960}, {480, 150}), "Tap me", gold, [] {
        auto* t = Tally::S;
        t->taps_label->text()->Set_text("Taps: " + std::to_string(++t->taps));
    });
    Button(canvas, "Open", Rect::At({1, 0}, {-520, 960}, {480, 150}), "Open panel", {0.55f, 0.75f, 0.55f, 1}, [] {
        Tally::S->panel->Set_active(true);
        ++Tally::S->opened;
    });
    Object& locked = Button(canvas, "Locked", Rect::At({0, 0}, {40, 1140}, {480, 150}), "Locked", gold,
                            [] { ++Tally::S->locked_taps; });
    locked.button()->Set_interactable(false);
    Object& banner = canvas.Add_child("Banner", Rect::At({1, 0}, {-520, 1140}, {480, 150}));
    banner.Add_image().Set_sprite("test_banner");

    // A slider and its value.
    Object& sl = canvas.Add_child("Slider", Rect::At({0, 0}, {60, 1330}, {640, 90}));
    auto& slider = sl.Add_slider();
    slider.Set_range(0, 100);
    slider.whole_numbers = true;
    slider.Set_value(30);
    Object& sv = Label(canvas, "Slider_value", Rect::At({1, 0}, {-340, 1330}, {300, 90}), "30", 56);
    slider.on_change = [&sv](float v) {
        sv.text()->Set_text(std::to_string(int(v)));
        Tally::S->slider = v;
    };

    // A list of twenty rows in a box that shows about four.
    Object& list_box = Panel(canvas, "List_box", {{0, 1}, {1, 1}, {40, -470}, {-40, -40}}, ink);
    Object& list = list_box.Add_child("List", Rect::Fill(12));
    list.Add_list().spacing = 12;
    for (int i = 0; i < 20; ++i) {
        Object& row = Panel(list, "Row" + std::to_string(i), Rect::Row(0, 90), i % 2 ? walnut : Color{0.3f, 0.2f, 0.14f, 1}, 18);
        Label(row, "Text", Rect::Fill(10), "Row " + std::to_string(i + 1), 44, engine::white, Align::left);
    }

    // A panel over everything, closed by Escape or its own button; it starts hidden.
    Object& layer = root.Add_child("Windows");
    layer.Add_canvas().sort_order = 10;
    Object& panel = layer.Add_child("Panel", Rect::Fill());
    tally.panel = &panel;
    Panel(panel, "Dim", Rect::Fill(), {0, 0, 0, 0.6f}, 0);
    Object& win = Panel(panel, "Window", Rect::Centered({0.5f, 0.5f}, {0, 0}, {900, 600}), walnut, 40);
    Label(win, "Title", Rect::Row(30, 100), "A closable panel", 60, gold).text()->Set_bold(true);
    Label(win, "Info", Rect::Row(140, 250, 40), "Escape or the button below closes it.", 46);
    auto close = [] {
        Tally::S->panel->Set_active(false);
        ++Tally::S->backs;
    };
    Button(win, "Close", {{0.5f, 1}, {0.5f, 1}, {-200, -180}, {200, -40}}, "Close", gold, close);
    panel.Add<engine::Back_handler>().on_back = close;
    if (!std::getenv("TEST_SCENE_PANEL_OPEN")) panel.Set_active(false);
}

}  // namespace

int main(int argc, char** argv) {
    platform::Window_args args;
    if (auto code = platform::Parse_window_args(argc, argv, args)) return *code;
    platform::Window_hooks hooks;
    hooks.first_scene = "Test";
    hooks.assets_dir = TEST_SCENE_ASSETS;
    hooks.title = "Chainhold window test";
    hooks.register_scenes = [](engine::Engine& e) { e.Register_scene("Test", 0, Build); };
    return platform::Run_window_app(args, hooks);
}
