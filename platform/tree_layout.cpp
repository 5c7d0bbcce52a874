/*
 * Flattens the object tree into a list of pixel boxes, which Hit and Find_placed then search.
 * Lay_out gathers the outermost active canvases, sorts them and has a Placer walk down each,
 * passing box, clip and dimming from parent to child. A layout also writes to the tree: lists get
 * their content height and a clamped scroll. The entries point at the objects without owning them,
 * so they are good only while those objects live.
 */
#include "platform/tree_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {

Px_rect Px_rect::Intersect(const Px_rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that don't meet give a size of 0, never a negative one: spans 0 to 10 and 20 to
    // 30 give x 20, width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

float Canvas_scale(const engine::Canvas& c, int width_px, int height_px) { return c.Scale(width_px, height_px); }

namespace {

struct Placer {
    std::vector<Placed>& out;
    float s;

    // Anchors are shares of the parent's box, offsets are reference pixels. With a parent 200 wide
    // at 0, anchors 0.5 and 1, offsets 10 and -10 and s = 2, x runs from 120 to 180.
    Px_rect Resolve(const engine::Rect& r, const Px_rect& p) const {
        float x0 = p.x + r.anchor_min.x * p.w + r.offset_min.x * s;
        float y0 = p.y + r.anchor_min.y * p.h + r.offset_min.y * s;
        float x1 = p.x + r.anchor_max.x * p.w + r.offset_max.x * s;
        float y1 = p.y + r.anchor_max.y * p.h + r.offset_max.y * s;
        return {x0, y0, x1 - x0, y1 - y0};
    }

    void Place(engine::Object& o, Px_rect box, Px_rect clip, bool dimmed) {
        if (auto* b = o.button(); b && !b->Interactable()) dimmed = true;
        out.push_back({&o, box, clip, s, dimmed});
        if (auto* list = o.list()) {
            // The list's own entry keeps the outer clip; only its rows are cut to its box.
            Stack(o, *list, box, clip.Intersect(box), dimmed);
            return;
        }
        for (auto& ch : o.Children())
            if (ch->Active_self()) Place(*ch, Resolve(ch->rect, box), clip, dimmed);
    }

    // Rows keep their horizontal anchors; vertically they follow each other
    // from the top, each as tall as its own rectangle says.
    void Stack(engine::Object& o, engine::List_area& list, Px_rect box, Px_rect clip, bool dimmed) {
        // Rows are measured first and placed afterwards, since the scroll can't be clamped until
        // the whole height is known.
        std::vector<std::pair<engine::Object*, Px_rect>> rows;
        float y = list.padding * s;
        for (auto& ch : o.Children()) {
            if (!ch->Active_self()) continue;
            Px_rect r = Resolve(ch->rect, box);
            if (!rows.empty()) y += list.spacing * s;
            rows.push_back({ch.get(), {r.x, y, r.w, r.h}});
            y += r.h;
        }
        y += list.padding * s;
        // Back to reference pixels, the unit of the scroll. Two rows of 40 with padding 8 and
        // spacing 4 make 100; in a box 60 high the scroll stops at 40.
        list.content_height = y / s;
        float max_scroll = std::max(0.f, list.content_height - box.h / s);
        if (list.Scroll() > max_scroll) list.Set_scroll(max_scroll);
        float shift = box.y - list.Scroll() * s;
        for (auto& [ch, r] : rows) {
            r.y += shift;
            Place(*ch, r, clip, dimmed);
        }
    }
};

bool Under_canvas(const engine::Object& o) {
    for (const engine::Object* p = o.Parent(); p; p = p->Parent())
        if (p->canvas()) return true;
    return false;
}

}  // namespace

std::vector<Placed> Lay_out(engine::Object& root, int width_px, int height_px) {
    std::vector<engine::Object*> canvases;
    root.Visit([&](engine::Object& o) {
        // A canvas inside another is placed by the outer one's walk; listing it here too would
        // place it twice.
        if (o.canvas() && !Under_canvas(o) && o.Active_in_tree()) canvases.push_back(&o);
    });
    // Stable, so canvases of equal sort_order stay in the order Visit met them.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto* a, auto* b) {
        return a->canvas()->sort_order < b->canvas()->sort_order;
    });
    std::vector<Placed> out;
    Px_rect screen{0, 0, float(width_px), float(height_px)};
    for (auto* c : canvases) {
        Placer p{out, Canvas_scale(*c->canvas(), width_px, height_px)};
        p.Place(*c, screen, screen, false);
    }
    return out;
}

const Placed* Hit(const std::vector<Placed>& items, float x, float y) {
    // Backwards, because what is drawn last lies on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        engine::Object& o = *it->object;
        if (!(o.image() || o.button() || o.slider() || o.list())) continue;
        // The clip test keeps a row scrolled out of its list from taking the pointer. The result
        // points into `items` and lasts no longer than that vector's contents.
        if (it->box.Contains(x, y) && it->clip.Contains(x, y)) return &*it;
    }
    return nullptr;
}

const Placed* Find_placed(const std::vector<Placed>& items, const engine::Object* o) {
    for (auto& p : items)
        if (p.object == o) return &p;
    return nullptr;
}

}  // namespace platform
