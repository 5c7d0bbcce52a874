/*
 * Holds the object tree that scenes are made of, the widgets its objects carry and two
 * process-wide flags. Widget setters raise the dirty flag when a value really changes; clicks and
 * slider handlers raise the acted flag, and the Take functions read and reset them. Set_active and
 * Destroy both pass through Notify_activity, which tells the subtree's components and stops their
 * routines. Destroy detaches an object at once but leaves its memory to the engine.
 */
#include "engine/object.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/component.h"
#include "engine/engine.h"

namespace engine {

namespace {
// Starts true, so the first Take_dirty reports a change before any setter has run.
bool dirty_flag = true;
bool acted_flag = false;
}

void Mark_dirty() { dirty_flag = true; }
bool Is_dirty() { return dirty_flag; }
bool Take_dirty() { return std::exchange(dirty_flag, false); }

void Mark_acted() { acted_flag = true; }
bool Take_acted() { return std::exchange(acted_flag, false); }

template <class T>
static void Set_marking(T& field, T value) {
    // Writing the same value again raises no flag, so code may set a label every frame without
    // marking anything dirty.
    if (!(field == value)) {
        field = std::move(value);
        Mark_dirty();
    }
}

void Text_label::Set_text(std::string t) { Set_marking(text_, std::move(t)); }
void Text_label::Set_color(Color c) { Set_marking(color_, c); }
void Text_label::Set_font_size(int s) { Set_marking(font_size_, s); }
void Text_label::Set_best_fit(bool b) { Set_marking(best_fit_, b); }
void Text_label::Set_alignment(Align a) { Set_marking(align_, a); }
void Text_label::Set_vertical(Align a) { Set_marking(valign_, a); }
void Text_label::Set_wrap(bool w) { Set_marking(wrap_, w); }
void Text_label::Set_bold(bool b) { Set_marking(bold_, b); }
void Text_label::Set_size_row(int row) { Set_marking(size_row_, row); }
int Text_label::New_size_row() {
    static int last = 0;
    // Numbers run from 1 and are not reused, so each call yields a row distinct from the earlier
    // ones.
    return ++last;
}

void Image::Set_sprite(std::string s) { Set_marking(sprite_, std::move(s)); }
void Image::Set_color(Color c) { Set_marking(color_, c); }
void Image::Set_fill(Color c) { Set_marking(fill_, c); }
void Image::Set_corner(float r) { Set_marking(corner_, r); }
void Image::Set_keep_aspect(bool k) { Set_marking(keep_aspect_, k); }

void Chart::Set_series(std::vector<float> values, float low, float high, std::vector<float> rules) {
    Set_marking(values_, std::move(values));
    Set_marking(low_, low);
    Set_marking(high_, high);
    Set_marking(rules_, std::move(rules));
}
void Chart::Set_line(Color c) { Set_marking(line_, c); }

void Button::Set_interactable(bool i) { Set_marking(interactable_, i); }

bool Button::Click() {
    if (!interactable_) return false;
    // The action may destroy this button (a window closing itself), so it runs
    // from a copy.
    auto action = on_click;
    if (action) action();
    // From here on only free functions are called, since the action may have destroyed this
    // button. A click without an action still counts as one.
    Mark_dirty();
    Mark_acted();
    return true;
}

void Slider::Set_range(float min, float max) {
    Set_marking(min_, min);
    // An upper bound below the lower one collapses to it, because std::clamp needs min <= max. The
    // value is then fitted again and may fire on_change: 8 in a range cut to 0..5 becomes 5.
    Set_marking(max_, max < min ? min : max);
    Set_value(value_);
}

void Slider::Set_value(float v) {
    v = std::clamp(v, min_, max_);
    // Rounds halves away from zero, as the cast truncates: 2.5 becomes int(3.0) = 3 and -2.5
    // becomes -3. Moves that round to the current value end at the next line without calling
    // on_change.
    if (whole_numbers) v = float(int(v + (v >= 0 ? 0.5f : -0.5f)));
    if (v == value_) return;
    value_ = v;
    Mark_dirty();
    // Runs from a copy and touches no member afterwards, so the handler may destroy the slider.
    if (auto f = on_change) {
        f(v);
        Mark_acted();
    }
}

void List_area::Set_scroll(float s) { Set_marking(scroll_, s < 0 ? 0 : s); }

void Canvas::Set_match(float m) { Set_marking(match_, m); }

float Canvas::Match_for_screen(int width_px, int height_px) {
    if (width_px <= 0) return 0;
    float ratio = float(height_px) / float(width_px);
    // Picks the axis that Scale follows: 1920x1080 has ratio 0.56 and follows the height,
    // 1080x2400 has 2.2 and follows the width. Exactly 2 goes with the width.
    return ratio < 2.0f ? 1.0f : 0.0f;
}

float Canvas::Scale(int width_px, int height_px) const {
    if (width_px <= 0 || height_px <= 0 || ref_w <= 0 || ref_h <= 0) return 1;
    const float log_w = std::log2(float(width_px) / ref_w);
    const float log_h = std::log2(float(height_px) / ref_h);
    const float m = std::clamp(match_, 0.f, 1.f);
    // Blends the two ratios by their logarithms: with width at 2 times the reference, height at 8
    // times and a match of 0.5, the logs 1 and 3 average 2 and the scale is 4, not 5.
    return std::exp2(log_w + (log_h - log_w) * m);
}

Object::Object(std::string n) : name(std::move(n)) {}

Object::~Object() {
    // Components first see their object go, then the subtree goes.
    for (auto& c : components_) {
        // Catches a tree freed without being deactivated first. Every On_disable runs before any
        // component is freed, so a handler can still reach its siblings.
        if (c->enabled_) {
            c->enabled_ = false;
            c->On_disable();
        }
    }
    components_.clear();
    children_.clear();
}

Object& Object::Add_child(std::string child_name, Rect r) {
    auto o = std::make_unique<Object>(std::move(child_name));
    o->rect = r;
    o->parent_ = this;
    children_.push_back(std::move(o));
    Mark_dirty();
    // The reference survives later additions, because the vector holds pointers and growing it
    // does not move the objects.
    return *children_.back();
}

Object* Object::Find(std::string_view path) {
    // Walks one name per step: "a/b" looks for child a, then for b inside it. The first child of
    // that name wins, inactive ones included; empty parts are skipped, an empty path gives this
    // object and a missing name gives null.
    Object* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        Object* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    return cur;
}

std::string Object::Path() const {
    // The root's own name is left out, so the result can be passed to Find on the root.
    if (!parent_) return {};
    std::string up = parent_->Path();
    return up.empty() ? name : up + "/" + name;
}

int Object::Sibling_index() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == this) return int(i);
    return 0;
}

void Object::Set_sibling_index(int i) {
    if (!parent_) return;
    auto& v = parent_->children_;
    int from = Sibling_index();
    i = std::clamp(i, 0, int(v.size()) - 1);
    if (i == from) return;
    auto o = std::move(v[from]);
    v.erase(v.begin() + from);
    // i is the final position, counted after the removal: moving A to 2 in A B C D gives B C A D.
    // An index of 99 there is clamped to 3.
    v.insert(v.begin() + i, std::move(o));
    Mark_dirty();
}

void Object::Destroy() {
    Mark_dirty();
    if (!parent_) return;   // a scene root is destroyed by its engine
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
    assert(it != v.end());
    // Ownership is taken before the slot is erased, otherwise the erase would free the object
    // whose method is running.
    std::unique_ptr<Object> self = std::move(*it);
    v.erase(it);
    // Leave the tree at once, so nothing finds it; the memory goes when the
    // frame is over, since a handler or routine of its own may still run.
    bool was_active = Active_in_tree();
    // Handlers called next already see the object without a parent, and a second Destroy stops at
    // the parent check above.
    parent_ = nullptr;
    if (was_active) Notify_activity(false);
    // Until it is freed nothing of it may run: not a later Update of this
    // frame, not a routine.
    active_ = false;
    if (Engine::S)
        Engine::S->Bury(std::move(self));
}

bool Object::Active_in_tree() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::Set_active(bool a) {
    if (a == active_) return;
    bool before = Active_in_tree();
    active_ = a;
    bool after = Active_in_tree();
    Mark_dirty();
    // Under an inactive parent just the flag changes and no one is told; the components hear of it
    // when the parent is switched on.
    if (before != after) Notify_activity(after);
}

// Delivers activation or deactivation to every component of the subtree
// whose own activity follows from this change.
void Object::Notify_activity(bool became_active) {
    std::vector<Component*> comps;
    Visit([&](Object& o) {
        // On activation, branches that are themselves switched off are left out. On deactivation
        // all are gathered, and enabled_ picks those that had been told they were active.
        if (became_active ? o.Active_in_tree() : true)
            for (auto& c : o.components_) comps.push_back(c.get());
    });
    auto* eng = Engine::S;
    for (Component* c : comps) {
        if (eng && !eng->Alive(c)) continue;
        if (became_active) {
            if (!c->awake_) {
                // Wake_pending delivers both Awake and On_enable, so nothing more is due here.
                if (eng) eng->Wake_pending();
                continue;
            }
            if (!c->enabled_) {
                c->enabled_ = true;
                c->On_enable();
            }
        } else if (c->enabled_) {
            // Cleared before the handler, so a nested change cannot deliver On_disable twice. The
            // routines are dropped, not paused: activating the object again does not bring them
            // back.
            c->enabled_ = false;
            c->Stop_all_routines();
            c->On_disable();
        }
    }
}

void Object::Visit(const std::function<void(Object&)>& f) {
    f(*this);
    // Parents come before children and earlier siblings before later ones. The size is read at
    // each step, so children added by f are visited too.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(f);
}

void Object::Attach(std::unique_ptr<Component> c) {
    // Set before the engine hears of the component, since Attached may call its Awake at once and
    // that may use object().
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (Engine::S) Engine::S->Attached(raw);
}

template <class T>
static T& Ensure(std::unique_ptr<T>& p) {
    // An object holds at most one widget of each kind; adding it again returns the existing one
    // with its settings.
    if (!p) p = std::make_unique<T>();
    Mark_dirty();
    return *p;
}
Text_label& Object::Add_text() { return Ensure(text_); }
Image& Object::Add_image() { return Ensure(image_); }
Button& Object::Add_button() { return Ensure(button_); }
Slider& Object::Add_slider() { return Ensure(slider_); }
List_area& Object::Add_list() { return Ensure(list_); }
Canvas& Object::Add_canvas() { return Ensure(canvas_); }
Chart& Object::Add_chart() { return Ensure(chart_); }

}  // namespace engine
