// What the loader and the "Main" menu scenes contain: a splash, then the menu
// over a background picture: the game's emblem and name, Continue, New game,
// the language, other games, the sound and music switches, the diamonds and
// the version.
//
//   Canvas/Background            the picture, covering any screen shape
//   Canvas/Top/Diamonds          the player's diamonds
//   Canvas/Title/Emblem, Name
//   Canvas/Menu/Continue         only with a stored run
//   Canvas/Menu/New_game, Language, Other_games
//   Canvas/Bottom/Sound, Music   the switches, stored under "Sound_on" / "Music_on"
//   Canvas/Bottom/Version
//   Panels/Languages             the language list (hidden until asked for)
//   Panels/Loading               shown while the game scene loads
//
// Panels is a layer of its own between the menu and the information windows,
// which keep their layer to themselves.

#include <array>
#include <string>
#include <string_view>

#include "core/data.h"
#include "engine/engine.h"
#include "scenes/kit.h"
#include "shell/sound_switches.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {

// The game's name is a name, the same in every language.
constexpr const char* game_name = "Chainhold";
constexpr const char* other_games_link = "https://play.google.com/store/apps/developer?id=Chainhold";

// Reference pixels on the 1080 x 1920 canvas.
constexpr float menu_width = 760;
constexpr float menu_spacing = 32;
constexpr float emblem_size = 300;
constexpr float name_height = 160;
constexpr float top_bar_height = 120;
constexpr float toggle_width = 300;
constexpr float version_height = 64;
constexpr float language_row = 136;
// Where the blocks sit, as shares of the canvas height, so a taller screen
// spreads them instead of leaving a gap at the bottom.
constexpr float title_centre = 0.24f;
constexpr float menu_centre = 0.60f;

std::string Language_name(std::string_view code) {
    const Language* l = Txt::Find_language(code);
    return l ? l->menu_name : std::string();
}

using engine::Sv;

// The parts of the menu filled when the scene wakes: by then the controller
// has built the text tables and read the player record.
// TODO(main menu): the menu controller (notice on first start, New game's
// confirmation when a run is stored and the setup panel, the random
// background) takes these over.
class Menu_frame : public engine::Component {
public:
    engine::Button* continue_but = nullptr;
    engine::Text_label* diamonds = nullptr;
    engine::Text_label* language = nullptr;
    engine::Text_label* languages_title = nullptr;
    engine::Object* languages_list = nullptr;
    engine::Text_label* version = nullptr;
    kit::Toggle* sound = nullptr;
    kit::Toggle* music = nullptr;

    void Awake() override {
        engine::Engine::S->Set_time_scale(1);
        Data& d = *Data::S;
        const std::string name = Language_name(Sv().prefs->Get_string(Keys::land));
        language->Set_text(name);
        languages_title->Set_text(name);
        // The language in use stands out in the list.
        const std::string code = Sv().prefs->Get_string(Keys::land);
        languages_list->Visit([&](engine::Object& o) {
            if (o.name != code || !o.button()) return;
            o.image()->Set_fill(palette::gold);
            o.Find("caption")->text()->Set_color(palette::on_gold);
        });
        version->Set_text(Sv().os->Version());
        continue_but->Set_interactable(Sv().prefs->Has(Keys::save));
        if (d.m_save) diamonds->Set_text(Data::Num(d.m_save->prem_val));
        sound->Set(Sound_switches::Sound_on());
        music->Set(Sound_switches::Music_on());
        Sound_switches::Apply();
    }
};

void Enter_game(engine::Object* loading, bool fresh) {
    Data& d = *Data::S;
    d.Play_touch();
    if (fresh) Sv().prefs->Delete(Keys::save);   // the old run is gone
    if (loading) loading->Set_active(true);
    d.Save_data();
    engine::Engine::S->Load_scene("Game");
}

void Choose_language(const char* code) {
    Data& d = *Data::S;
    d.Play_touch();
    Sv().prefs->Set_string(Keys::land, code);
    d.Save_data();
    engine::Engine::S->Load_scene("Main");   // every text is built anew
}

engine::Object& Languages_panel(engine::Object& panels, Menu_frame& frame) {
    engine::Object& root = panels.Add_child("Languages");
    kit::Backdrop(root, "backdrop");
    engine::Object* self = &root;
    const auto& languages = Txt::Languages();
    constexpr int rows = (language_count + 1) / 2;
    constexpr float height = kit::body_top + rows * language_row + (rows - 1) * kit::gap_small + kit::panel_margin;
    engine::Rect rect = engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {1080 - 2 * kit::screen_margin, height});
    kit::Panel p = kit::Panel_frame(root, "panel", rect, kit::Text(), [self] {
        if (Data::S) Data::S->Play_touch();
        self->Set_active(false);
    });
    frame.languages_title = p.title;
    engine::Object& list = p.body->Add_child("list");
    list.Add_list().spacing = kit::gap_small;
    frame.languages_list = &list;
    // Two to a row: all sixteen fit on the smallest screen without scrolling.
    for (size_t i = 0; i < languages.size(); i += 2) {
        engine::Object& row = list.Add_child("row_" + std::to_string(i / 2), engine::Rect::Row(0, language_row));
        for (size_t k = 0; k < 2; ++k) {
            const Language& l = languages[i + k];
            engine::Rect half = k == 0 ? engine::Rect{{0, 0}, {0.5f, 1}, {0, 0}, {-kit::gap_small / 2, 0}}
                                       : engine::Rect{{0.5f, 0}, {1, 1}, {kit::gap_small / 2, 0}, {0, 0}};
            kit::Secondary_button(row, l.code, half, kit::Text(l.menu_name), [code = l.code] { Choose_language(code); });
        }
    }
    root.Set_active(false);
    return root;
}

engine::Object& Loading_overlay(engine::Object& panels) {
    engine::Object& o = kit::Backdrop(panels, "Loading");
    kit::Label(o, "text", engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {800, 160}), kit::Text::Loc_plus(52),
               kit::font_title, palette::gold_light)
        .Set_bold(true);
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
    Menu_frame& frame = canvas.Add<Menu_frame>();

    // TODO(main menu): a picture of fon_sprites drawn at random; it takes a
    // draw from the random source, so it waits for the menu controller.
    kit::Background(canvas, "Background", d.fon_sprites.front());

    // The diamonds, top left.
    engine::Object& top = canvas.Add_child("Top", engine::Rect::Row(kit::screen_margin, top_bar_height, kit::screen_margin));
    kit::Figure diamonds =
        kit::Labelled_figure(top, "Diamonds", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}}, "icon_diamond", kit::Text());
    diamonds.value->Set_color(palette::diamond);
    frame.diamonds = diamonds.value;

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
    engine::Object& loading = Loading_overlay(panels);
    engine::Object* loading_ptr = &loading;
    frame.continue_but = &kit::Primary_button(menu, "Continue", slot(0), kit::Text::Loc_plus(1),
                                              [loading_ptr] { Enter_game(loading_ptr, false); });
    // TODO(main menu): ask first when a run is stored, then open the setup panel.
    kit::Secondary_button(menu, "New_game", slot(1), kit::Text::Loc_plus(2),
                          [loading_ptr] { Enter_game(loading_ptr, true); });
    engine::Object& languages_panel = Languages_panel(panels, frame);
    engine::Object* panel_ptr = &languages_panel;
    kit::Secondary_button(menu, "Language", slot(2), kit::Text(), [panel_ptr] {
        Data::S->Play_touch();
        panel_ptr->Set_active(true);
    });
    frame.language = menu.Find("Language/caption")->text();
    kit::Secondary_button(menu, "Other_games", slot(3), kit::Text::Loc_plus(3), [] {
        Data::S->Play_touch();
        Sv().os->Open_link(other_games_link);
    });

    // The switches and the version, along the bottom.
    engine::Object& bottom = canvas.Add_child(
        "Bottom", {{0, 1}, {1, 1}, {kit::screen_margin, -kit::screen_margin - version_height - kit::gap - kit::toggle_height},
                   {-kit::screen_margin, -kit::screen_margin}});
    constexpr float pair = 2 * toggle_width + kit::gap;
    frame.sound = &kit::Toggle_switch(bottom, "Sound", engine::Rect::At({0.5f, 0}, {-pair / 2, 0}, {toggle_width, kit::toggle_height}),
                                      "icon_sound_on", "icon_sound_off", true,
                                      [](bool on) {
                                          Sound_switches::Set_sound(on);
                                          if (on && Data::S) Data::S->Play_touch();
                                      });
    frame.music = &kit::Toggle_switch(bottom, "Music",
                                      engine::Rect::At({0.5f, 0}, {pair / 2 - toggle_width, 0}, {toggle_width, kit::toggle_height}),
                                      "icon_music_on", "icon_music_off", true, [](bool on) {
                                          if (Data::S) Data::S->Play_touch();
                                          Sound_switches::Set_music(on);
                                      });
    frame.version = &kit::Label(bottom, "Version", {{0, 1}, {1, 1}, {0, -version_height}, {0, 0}}, kit::Text(),
                                kit::font_label, palette::parchment_dim);
}

}  // namespace scenes
