// Copies of templates under the window layer or a parent, and clearing lists.

#include <cassert>
#include <vector>

#include "core/data.h"
#include "engine/engine.h"

void Data::Inst_in_canvas(const engine::Template& t) { Inst_in_canvas_return(t); }

engine::Object& Data::Inst_in_canvas_return(const engine::Template& t) {
    assert(canvas_for_inst);
    return Inst_in_parent_return(t, *canvas_for_inst);
}

void Data::Inst_in_parent(const engine::Template& t, engine::Object& parent) {
    Inst_in_parent_return(t, parent);
}

engine::Object& Data::Inst_in_parent_return(const engine::Template& t, engine::Object& parent) {
    return engine::Engine::S->Instantiate(t, parent);
}

void Data::Clear_area(engine::Object& area) {
    // An active child goes with everything beneath it; an inactive child and
    // its subtree stay, as does the area itself.
    std::vector<engine::Object*> doomed;
    for (auto& ch : area.Children())
        if (ch->Active_in_tree()) doomed.push_back(ch.get());
    for (engine::Object* o : doomed) o->Destroy();
}
