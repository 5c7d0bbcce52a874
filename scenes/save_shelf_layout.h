#pragma once
// The menu's save shelf: a row of three buttons above the switches
// (Canvas/Shelf/Backups, Export_import, Settings) and their panels under
// Panels/Save_shelf (Backups, Transfer, Settings), bound to a Save_shelf.

class Data;
namespace engine {
class Object;
}

namespace scenes {
void Lay_out_save_shelf(engine::Object& canvas, engine::Object& panels, Data& d);
}
