#pragma once
// The game scene's header and its windows, laid out with the kit. Each
// function builds the objects and binds the component's fields to them.

#include <functional>

#include "engine/object.h"
#include "shell/inter.h"

class Data;
class Bunt_win;
class Rez_win_proxy;

namespace scenes {

// The background over the whole canvas and the strip of figures along its
// top; the header's root carries the game controller, which it returns.
Inter& Lay_out_header(engine::Object& canvas, Data& d, std::function<void()> on_menu, std::function<void()> on_help);

// The welcome-back window, hidden until a catch-up; its "x2" and "skip"
// buttons start the bonus and the one-month-skip adverts.
void Lay_out_start_win(engine::Object& layer, Inter& inter, std::function<void()> on_close);

// The rebellion's window, hidden until a rebellion.
void Lay_out_bunt_win(engine::Object& layer, Bunt_win& bunt, std::function<void()> on_close);

// The result of the run, hidden until the run ends.
void Lay_out_rez_win(engine::Object& layer, Rez_win_proxy& rez, std::function<void()> on_menu);

}  // namespace scenes
