// What the "Game" scene contains so far: the background and the header strip
// along the top with the estate's figures and the way back to the menu.
//
//   Canvas/Background
//   Canvas/Header/content/Menu       stores the records and opens "Main"
//   Canvas/Header/content/Help       the help panel's contents (Panels/Wiki_pan)
//   Canvas/Header/content/Time       the game date (written by the clock)
//   Canvas/Header/content/Money      cash on hand
//   Canvas/Header/content/Guards, Rebels, Balance, Slaves
//
// Each figure's picture opens its information window. The figures show 0
// until the header's own component fills them.

#include "core/data.h"
#include "engine/engine.h"
#include "scenes/kit.h"
#include "shell/sound_switches.h"
#include "shell/wiki_pan.h"
#include "core/vocabulary.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
constexpr float header_row = 120;
constexpr float menu_button = 120;
constexpr float money_width = 380;

// Information windows of the header's pictures (the icon texts' numbers).
constexpr int info_money = 0;
constexpr int info_slaves = 1;
constexpr int info_guards = 2;
constexpr int info_rebels = 3;
constexpr int info_time = 4;
constexpr int info_income = 25;

// Opens an icon's information window.
std::function<void()> Info(int icon) {
    return [icon] { Data::S->Icon_info(icon); };
}

// TODO(header): the header component (figures and their colours, the
// welcome-back window, the random background) takes this over.
class Game_frame : public engine::Component {
public:
    void Awake() override { Sound_switches::Apply(); }
};

}  // namespace

void Lay_out_game(engine::Object& root, Data& d) {
    d.fon_sprites = {"fon_0", "fon_1", "fon_2"};
    engine::Object& canvas = *d.canvases.front();
    canvas.Add<Game_frame>();
    kit::Background(canvas, "Background", d.fon_sprites.front());

    kit::Header header = kit::Header_strip(canvas, "Header");
    engine::Object& c = *header.content;

    // Top line: the menu, the date, the money.
    kit::Icon_button(c, "Menu", engine::Rect::At({0, 0}, {0, 0}, {menu_button, menu_button}), "icon_menu", [] {
        Data& d = *Data::S;
        d.Play_touch();
        d.Save_data();
        engine::Engine::S->Load_scene("Main");
    });
    kit::Icon_button(c, "Help", engine::Rect::At({0, 0}, {menu_button + kit::gap, 0}, {menu_button, menu_button}), "icon_info",
                     [] { Wiki_pan::S->Open(wiki_contents); });
    kit::Figure time = kit::Labelled_figure(
        c, "Time", {{0, 0}, {1, 0}, {2 * (menu_button + kit::gap), 0}, {-money_width - kit::gap, header_row}}, "icon_time",
        kit::Text(), Info(info_time));
    time.value->Set_text("");
    time.value->Set_bold(false);
    time.value->Set_color(palette::parchment);
    kit::Figure money = kit::Labelled_figure(c, "Money", engine::Rect::At({1, 0}, {-money_width, 0}, {money_width, header_row}),
                                             "icon_money", kit::Text(), Info(info_money));
    money.value->Set_font_size(kit::font_title);

    // Second line: the four figures of the estate, evenly spread.
    struct Slot {
        const char* name;
        const char* sprite;
        int info;
    };
    constexpr Slot slots[] = {{"Guards", "icon_guard", info_guards},
                              {"Rebels", "icon_rebel", info_rebels},
                              {"Balance", "icon_balance", info_income},
                              {"Slaves", "icon_slaves", info_slaves}};
    constexpr int count = int(std::size(slots));
    const float top = header_row + kit::gap;
    for (int i = 0; i < count; ++i) {
        const float a = float(i) / count, b = float(i + 1) / count;
        engine::Rect r{{a, 0}, {b, 0}, {i == 0 ? 0 : kit::gap / 2, top}, {i == count - 1 ? 0 : -kit::gap / 2, top + header_row}};
        kit::Labelled_figure(c, slots[i].name, r, slots[i].sprite, kit::Text(), Info(slots[i].info));
    }

    engine::Object& panels = root.Add_child("Panels");
    panels.Add_canvas().sort_order = 5;
    d.canvases.push_back(&panels);
    Lay_out_help(panels, d);
}

}  // namespace scenes
