#pragma once
// The scenes of the game: the loader (which only opens the menu), "Main" and "Game".

#include "engine/engine.h"

namespace scenes {

inline constexpr int loader_number = 2;
void Register_all(engine::Engine& e);
// A window that changes shape: the layers fitted again by the rule the
// controller applied at creation.
void Refit(engine::Engine& e);

// Builders, public so a test can build one scene alone.
void Build_loader(engine::Object& root);
void Build_main(engine::Object& root);
void Build_game(engine::Object& root);

}  // namespace scenes

class Data;

namespace scenes {

// The scenes' contents, laid out with the kit (main_scene.cpp, game_scene.cpp).
void Lay_out_loader(engine::Object& root);
void Lay_out_main(engine::Object& root, Data& d);
void Lay_out_game(engine::Object& root, Data& d);
// Panels a scene places in its panel layer (start_layout.cpp, help_layout.cpp).
void Lay_out_start(engine::Object& panels, Data& d);
void Lay_out_help(engine::Object& panels, Data& d);

}  // namespace scenes
