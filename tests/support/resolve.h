#pragma once
// Where an object lands on a canvas of the given reference size, as the
// window lays it out: anchors and offsets, list rows stacked from the top.

#include "engine/object.h"

struct Box {
    float x, y, w, h;
};

inline Box Resolve(const engine::Object& o, float canvas_w, float canvas_h) {
    const engine::Object* p = o.Parent();
    if (!p || o.canvas()) return {0, 0, canvas_w, canvas_h};
    const Box pb = Resolve(*p, canvas_w, canvas_h);
    const engine::Rect& r = o.rect;
    if (p->list()) {
        float y = pb.y + p->list()->padding;
        for (auto& ch : p->Children()) {
            if (ch.get() == &o) break;
            if (ch->Active_self()) y += ch->rect.offset_max.y - ch->rect.offset_min.y + p->list()->spacing;
        }
        return {pb.x, y, pb.w, r.offset_max.y - r.offset_min.y};
    }
    const float x0 = pb.x + r.anchor_min.x * pb.w + r.offset_min.x, y0 = pb.y + r.anchor_min.y * pb.h + r.offset_min.y;
    const float x1 = pb.x + r.anchor_max.x * pb.w + r.offset_max.x, y1 = pb.y + r.anchor_max.y * pb.h + r.offset_max.y;
    return {x0, y0, x1 - x0, y1 - y0};
}
