// What the loader and the "Main" menu scenes contain: a splash, then the menu
// over a background picture: the game's emblem and name, Continue, New game,
// the language, other games, the sound and music switches, the diamonds and
// the version.
//
//   Canvas/Background            the picture, covering any screen shape
//   Canvas/Top/Diamonds          the player's diamonds
//   Canvas/Top/Help              the help panel's contents
//   Canvas/Title/Emblem, Name
//   Canvas/Menu/Continue         only with a stored run
//   Canvas/Menu/New_game, Language, Other_games
//   Canvas/Bottom/Sound, Music   the switches, stored under "Sound_on" / "Music_on"
//   Canvas/Bottom/Version
//   Canvas/Shelf/Backups, Export_import, Settings   (scenes/save_shelf_layout.cpp)
//   Panels/Start_pan             the new-game setup (scenes/start_layout.cpp)
//   Panels/Wiki_pan              help (scenes/help_layout.cpp)
//   Panels/Languages             the language list (hidden until asked for)
//   Panels/Loading               shown while the game scene loads, with a hint
//
// Panels is a layer of its own between the menu and the information windows,
// which keep their layer to themselves.

#include <string>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "scenes/ads_layout.h"
#include "scenes/save_shelf_layout.h"
#include "scenes/kit.h"
#include "shell/main_menu.h"
#include "shell/sound_switches.h"
#include "shell/wiki_pan.h"
#include "scenes/scenes.h"
#include "scenes/windows.h"

namespace scenes {

namespace {

// The game's name is a name, the same in every language.
constexpr const char* game_name = "Chainhold";

// Reference pixels on the 1080 x 1920 canvas.
constexpr float menu_width = 760;
constexpr float menu_spacing = 32;
constexpr float emblem_size = 300;
constexpr float name_height = 184;   // the display font's line: ascent and descent
constexpr float top_bar_height = 120;
constexpr float toggle_width = 300;
constexpr float version_height = 64;
constexpr float language_row = 136;
// Where the blocks sit, as shares of the canvas height, so a taller screen
// spreads them instead of leaving a gap at the bottom.
constexpr float title_centre = 0.24f;
constexpr float menu_centre = 0.575f;   // leaves room for the save shelf under it

// The language panel: sixteen buttons, two to a row, so all fit on the
// smallest screen without scrolling.
engine::Object& Languages_panel(engine::Object& panels, Main_screen& menu) {
    engine::Object& root = panels.Add_child("Languages");
    kit::Backdrop(root, "backdrop");
    const auto& languages = Txt::Languages();
    constexpr int rows = (language_count + 1) / 2;
    constexpr float height = kit::body_top + rows * language_row + (rows - 1) * kit::gap_small + kit::panel_margin;
    engine::Rect rect = engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {1080 - 2 * kit::screen_margin, height});
    kit::Panel p = kit::Panel_frame(root, "panel", rect, kit::Text(), [&menu] { menu.Close_languages(); });
    menu.languages_title = p.title;
    engine::Object& list = p.body->Add_child("list");
    list.Add_list().spacing = kit::gap_small;
    for (size_t i = 0; i < languages.size(); i += 2) {
        engine::Object& row = list.Add_child("row_" + std::to_string(i / 2), engine::Rect::Row(0, language_row));
        for (size_t k = 0; k < 2; ++k) {
            const Language& l = languages[i + k];
            engine::Rect half = k == 0 ? engine::Rect{{0, 0}, {0.5f, 1}, {0, 0}, {-kit::gap_small / 2, 0}}
                                       : engine::Rect{{0.5f, 0}, {1, 1}, {kit::gap_small / 2, 0}, {0, 0}};
            kit::Secondary_button(row, l.code, half, kit::Text(l.menu_name),
                                  [&menu, code = l.code] { menu.Land_enter(code); });
        }
        kit::One_size(row);
    }
    engine::Object* list_ptr = &list;
    // The language in use stands out in the list.
    menu.mark_language = [list_ptr](const std::string& code) {
        list_ptr->Visit([&](engine::Object& o) {
            if (o.name != code || !o.button()) return;
            o.image()->Set_fill(palette::gold);
            o.Find("caption")->text()->Set_color(palette::on_gold);
        });
    };
    root.Set_active(false);
    menu.languages_panel = &root;
    return root;
}

engine::Object& Loading_overlay(engine::Object& panels) {
    engine::Object& o = kit::Backdrop(panels, "Loading");
    kit::Label(o, "text", engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {800, 160}), kit::Text::Loc_plus(52),
               kit::font_title, palette::gold_light)
        .Set_bold(true);
    engine::Text_label& hint = kit::Label(o, "Clue", engine::Rect::Centered({0.5f, 0.5f}, {0, 240}, {900, 240}), kit::Text(),
                                          kit::font_body, palette::parchment_dim);
    hint.Set_best_fit(true);
    o.Find("Clue")->Add<Clue_text>();
    o.Set_active(false);
    return o;
}

}  // namespace

void Lay_out_loader(engine::Object& root) {
    engine::Object& canvas = root.Add_child("Canvas");
    canvas.Add_canvas();
    canvas.Add_image().Set_fill(palette::ink);
    canvas.Add_child("Emblem", engine::Rect::Centered({0.5f, 0.45f}, {0, 0}, {emblem_size, emblem_size}))
        .Add_image()
        .Set_sprite("app_icon");
    kit::Label(canvas, "Name", engine::Rect::Centered({0.5f, 0.45f}, {0, emblem_size / 2 + name_height / 2 + kit::gap}, {900, name_height}),
               kit::Text(game_name), kit::font_display, palette::gold_light)
        .Set_bold(true);
}

void Lay_out_main(engine::Object& root, Data& d) {
    d.fon_sprites = {"fon_0", "fon_1", "fon_2"};
    engine::Object& canvas = *d.canvases.front();
    engine::Object& panels = root.Add_child("Panels");
    panels.Add_canvas().sort_order = 5;
    d.canvases.push_back(&panels);
    Main_screen& menu_screen = canvas.Add<Main_screen>();

    // Main_screen draws the picture when it wakes.
    menu_screen.fon_im = &kit::Background(canvas, "Background", d.fon_sprites.front());

    // The diamonds, top left.
    engine::Object& top = canvas.Add_child("Top", engine::Rect::Row(kit::screen_margin, top_bar_height, kit::screen_margin));
    kit::Figure diamonds =
        kit::Labelled_figure(top, "Diamonds", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}}, "icon_diamond", kit::Text());
    diamonds.value->Set_color(palette::diamond);
    menu_screen.diamonds = diamonds.value;
    kit::Icon_button(top, "Help", engine::Rect::At({1, 0}, {-top_bar_height, 0}, {top_bar_height, top_bar_height}), "icon_info",
                     [] { Wiki_pan::S->Open(wiki_contents); });

    // The emblem and the name.
    engine::Object& title = canvas.Add_child(
        "Title", engine::Rect::Centered({0.5f, title_centre}, {0, 0}, {1080 - 2 * kit::screen_margin, emblem_size + name_height}));
    title.Add_child("Emblem", engine::Rect::At({0.5f, 0}, {-emblem_size / 2, 0}, {emblem_size, emblem_size}))
        .Add_image()
        .Set_sprite("app_icon");
    engine::Text_label& name = kit::Label(title, "Name", {{0, 1}, {1, 1}, {0, -name_height}, {0, 0}}, kit::Text(game_name),
                                          kit::font_display, palette::gold_light);
    name.Set_bold(true);
    name.Set_wrap(false);

    // The menu: four buttons, the first the one most players want.
    constexpr int buttons = 4;
    constexpr float menu_height = buttons * kit::button_height + (buttons - 1) * menu_spacing;
    engine::Object& menu =
        canvas.Add_child("Menu", engine::Rect::Centered({0.5f, menu_centre}, {0, 0}, {menu_width, menu_height}));
    auto slot = [](int i) { return engine::Rect::Row(float(i) * (kit::button_height + menu_spacing), kit::button_height); };
    Main_screen* m = &menu_screen;
    menu_screen.return_but =
        &kit::Primary_button(menu, "Continue", slot(0), kit::Text::Loc_plus(1), [m] { m->Return(); });
    menu_screen.return_obj = menu.Find("Continue");
    kit::Secondary_button(menu, "New_game", slot(1), kit::Text::Loc_plus(2), [m] { m->New_game_but(); });
    kit::Secondary_button(menu, "Language", slot(2), kit::Text(), [m] { m->Open_languages(); });
    menu_screen.land_txt = menu.Find("Language/caption")->text();
    kit::Secondary_button(menu, "Other_games", slot(3), kit::Text::Loc_plus(3), [m] { m->Other_Games(); });

    // The panels, in the order they stack: the loading overlay above everything.
    Lay_out_start(panels, d);
    Lay_out_help(panels, d);
    Languages_panel(panels, menu_screen);
    Lay_out_refusal_line(panels);
    menu_screen.load_screen = &Loading_overlay(panels);

    // The switches and the version, along the bottom.
    engine::Object& bottom = canvas.Add_child(
        "Bottom", {{0, 1}, {1, 1}, {kit::screen_margin, -kit::screen_margin - version_height - kit::gap - kit::toggle_height},
                   {-kit::screen_margin, -kit::screen_margin}});
    constexpr float pair = 2 * toggle_width + kit::gap;
    kit::Toggle_switch(bottom, "Sound", engine::Rect::At({0.5f, 0}, {-pair / 2, 0}, {toggle_width, kit::toggle_height}),
                       "icon_sound_on", "icon_sound_off", Sound_switches::Sound_on(), [m](bool on) { m->Set_sound(on); });
    kit::Toggle_switch(bottom, "Music",
                       engine::Rect::At({0.5f, 0}, {pair / 2 - toggle_width, 0}, {toggle_width, kit::toggle_height}),
                       "icon_music_on", "icon_music_off", Sound_switches::Music_on(), [m](bool on) { m->Set_music(on); });
    menu_screen.version_txt = &kit::Label(bottom, "Version", {{0, 1}, {1, 1}, {0, -version_height}, {0, 0}}, kit::Text(),
                                kit::font_label, palette::parchment_dim);

    // Adverts, the free-diamonds window, the prompts and the share.
    Lay_out_ads_main(root, d);

    // Backups, export and import, settings: a row above the switches and their panels.
    Lay_out_save_shelf(canvas, panels, d);
}

}  // namespace scenes
