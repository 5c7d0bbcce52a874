#include "engine/back_key.h"

#include <algorithm>

#include "engine/object.h"

namespace engine {

namespace {
// Layers draw by sort order, then in tree order; the last drawn is on top.
int Layer_order(Object& o) {
    for (Object* p = &o; p; p = p->Parent())
        if (p->canvas()) return p->canvas()->sort_order;
    return 0;
}
}  // namespace

bool Press_back(Object& root) {
    Back_handler* top = nullptr;
    int top_layer = 0;
    root.Visit([&](Object& o) {
        if (!o.Active_in_tree()) return;
        if (auto* h = o.Get<Back_handler>(); h && h->on_back) {
            int layer = Layer_order(o);
            if (!top || layer >= top_layer) {
                top = h;
                top_layer = layer;
            }
        }
    });
    if (!top) return false;
    auto action = top->on_back;
    action();
    Mark_acted();
    return true;
}

}  // namespace engine
