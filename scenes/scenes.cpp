/*
 * Registers the loader, menu and game scenes and builds their object trees. The menu and the game
 * first get a shared Data controller with sounds, two canvases and window templates, which their
 * own layout then fills; the loader has no controller and only moves on to the menu.
 */
#include "scenes/scenes.h"

#include "core/data.h"
#include "core/vocabulary.h"
#include "dev/cheats.h"
#include "engine/sound.h"
#include "scenes/windows.h"

namespace scenes {

namespace {

// Opens the main menu as soon as it starts.
class Loader : public engine::Component {
public:
    void Start() override { engine::Engine::S->Load_scene("Main"); }
};

// The controller's object, its sounds and the top interface layer that both
// scenes share.
Data& Build_controller(engine::Object& root, int scene_num) {
    engine::Object& ctl = root.Add_child("Data");
    Data& d = ctl.Add<Data>();
    d.each_frame = &Cheats::Shortcuts;
    d.scene_num = scene_num;
    auto& music = ctl.Add<engine::Sound_emitter>();
    d.music = &music.source;
    d.tracks = {"music_0", "music_1"};
    auto& ui = ctl.Add<engine::Sound_emitter>();
    d.sound_inter = &ui.source;
    d.wave_touch = {"touch_0", "touch_1", "touch_2"};
    d.wave_error = {"error_0", "error_1"};
    d.wave_build = {"build_0", "build_1"};
    d.wave_money = {"money_0", "money_1", "money_2"};
    d.wave_bunt = {"bunt_0", "bunt_1"};
    d.video_for_diam_priz = Ad_rules::video_for_diam_priz;

    engine::Object& canvas = root.Add_child("Canvas");
    canvas.Add_canvas();
    // Must be pushed first: Lay_out_main takes canvases.front() as the canvas to build on.
    d.canvases.push_back(&canvas);
    engine::Object& windows = root.Add_child("Windows");
    // Order 10 leaves room beneath for layers such as the menu's Panels, which uses 5.
    windows.Add_canvas().sort_order = 10;
    d.canvases.push_back(&windows);
    d.canvas_for_inst = &windows;
    d.info_win_template = Info_win_template();
    d.info_win_long_template = Info_win_long_template();
    d.dialog_win_template = Dialog_win_template();
    d.char_template = Char_template();
    return d;
}

}  // namespace

void Build_loader(engine::Object& root) {
    Lay_out_loader(root);
    root.Add_child("Loader").Add<Loader>();
}

// The controller is built as an argument, so it is complete before the layout starts.
void Build_main(engine::Object& root) { Lay_out_main(root, Build_controller(root, 0)); }

void Build_game(engine::Object& root) { Lay_out_game(root, Build_controller(root, 1)); }

void Register_all(engine::Engine& e) {
    e.Register_scene("Loader", loader_number, Build_loader);
    e.Register_scene("Main", 0, Build_main);
    e.Register_scene("Game", 1, Build_game);
}

// Does nothing without a Data instance or a screen service. Otherwise one match value, worked out
// from the screen's pixel size, goes to each listed canvas; null entries and objects without a
// canvas are skipped.
void Refit(engine::Engine& e) {
    if (!Data::S || !e.services.screen) return;
    float m = engine::Canvas::Match_for_screen(e.services.screen->Width_px(), e.services.screen->Height_px());
    for (engine::Object* c : Data::S->canvases)
        if (c && c->canvas()) c->canvas()->Set_match(m);
}

}  // namespace scenes
