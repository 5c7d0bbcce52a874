#pragma once
// The object tree: named objects with a rectangle in reference pixels, optional
// widgets (label, image, button, slider, list area, canvas) and components.
// The engine decides what input does; a renderer only draws what the tree says.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Object;

// Any change a player could see marks the frame dirty, so a window redraws once.
void Mark_dirty();
bool Take_dirty();   // returns the flag and clears it
bool Is_dirty();
// A tap, a slider move or the back key was taken: whatever it changed is the
// game's to store soon. Kept apart from the drawing flag, which also follows
// changes no player made.
void Mark_acted();
bool Take_acted();   // returns the flag and clears it

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color white{1, 1, 1, 1};
constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// A rectangle anchored in its parent's rectangle, y downwards, in reference
// pixels: each corner sits at the anchor (a share of the parent's size) plus an
// offset. Anchors (0,0)-(1,1) with zero offsets fill the parent.
struct Rect {
    Vec2 anchor_min{0, 0}, anchor_max{0, 0};
    Vec2 offset_min{0, 0}, offset_max{0, 0};

    static Rect Fill(float inset = 0) { return {{0, 0}, {1, 1}, {inset, inset}, {-inset, -inset}}; }
    // A box of the given size whose top-left corner is `pos` from the anchor point.
    static Rect At(Vec2 anchor, Vec2 pos, Vec2 size) {
        return {anchor, anchor, pos, {pos.x + size.x, pos.y + size.y}};
    }
    // A box of the given size centred on the anchor point plus `pos`.
    static Rect Centered(Vec2 anchor, Vec2 pos, Vec2 size) {
        return {anchor, anchor, {pos.x - size.x / 2, pos.y - size.y / 2},
                {pos.x + size.x / 2, pos.y + size.y / 2}};
    }
    // Full width of the parent, a band of `height` starting `top` below its top edge.
    static Rect Row(float top, float height, float inset = 0) {
        return {{0, 0}, {1, 0}, {inset, top}, {-inset, top + height}};
    }
};

struct Box {   // a resolved rectangle in reference pixels
    float x = 0, y = 0, w = 0, h = 0;
};

enum class Align { left, center, right };

// The smallest a caption may be drawn: best fit shrinks a long caption to fit
// its box but never below this (28 px on a 1080-wide phone at 420 dpi is
// about 11 sp, the smallest type phone systems use for labels). Below it a
// caption must wrap, get a wider box or a shorter text.
inline constexpr int font_min = 28;   // reference pixels

class Text_label {
public:
    const std::string& Text() const { return text_; }
    void Set_text(std::string t);
    Color Col() const { return color_; }
    void Set_color(Color c);
    int Font_size() const { return font_size_; }
    void Set_font_size(int s);
    bool Best_fit() const { return best_fit_; }
    void Set_best_fit(bool b);
    Align Alignment() const { return align_; }
    void Set_alignment(Align a);
    Align Vertical() const { return valign_; }   // left = top, right = bottom
    void Set_vertical(Align a);
    bool Wrap() const { return wrap_; }
    void Set_wrap(bool w);
    bool Bold() const { return bold_; }
    void Set_bold(bool b);
    // Labels of one row (the same non-zero number, from New_size_row) are
    // drawn at one size: the largest at which every one of them fits, as
    // best fit finds it for each.
    int Size_row() const { return size_row_; }
    void Set_size_row(int row);
    static int New_size_row();

private:
    std::string text_;
    Color color_ = white;
    int font_size_ = 40;
    bool best_fit_ = false;
    Align align_ = Align::center;
    Align valign_ = Align::center;
    bool wrap_ = true;
    bool bold_ = false;
    int size_row_ = 0;
};

// Two colours, kept apart so that dimming a panel and undimming it (which
// sets the tint to a grey and back to white) never loses what it is made of.
class Image {
public:
    // A picture by name (the renderer finds assets/<name>.svg); empty draws a
    // flat rounded rectangle in the drawn colour.
    const std::string& Sprite() const { return sprite_; }
    void Set_sprite(std::string s);
    Color Col() const { return color_; }   // the tint: what the game's colour rules set
    void Set_color(Color c);
    Color Fill() const { return fill_; }   // what the image is made of: a flat colour
    void Set_fill(Color c);
    // Fill times tint per channel, alpha too; a picture's pixels are multiplied by it alike.
    Color Drawn() const { return fill_ * color_; }
    float Corner() const { return corner_; }   // corner radius in reference pixels
    void Set_corner(float r);
    bool Keep_aspect() const { return keep_aspect_; }
    void Set_keep_aspect(bool k);

private:
    std::string sprite_;
    Color color_ = white;
    Color fill_ = white;
    float corner_ = 0;
    bool keep_aspect_ = true;
};

class Button {
public:
    bool Interactable() const { return interactable_; }
    void Set_interactable(bool i);
    // Runs the click action; a button that is not interactable ignores taps.
    bool Click();
    std::function<void()> on_click;
    bool pressed = false;   // drawn state, set by the window while held
    bool hovered = false;

private:
    bool interactable_ = true;
};

class Slider {
public:
    float Min() const { return min_; }
    float Max() const { return max_; }
    float Value() const { return value_; }
    void Set_range(float min, float max);
    void Set_value(float v);   // clamped to the range; runs on_change when it moves
    bool whole_numbers = false;
    std::function<void(float)> on_change;
    Color fill{0.85f, 0.66f, 0.25f, 1};

private:
    float min_ = 0, max_ = 1, value_ = 0;
};

// A line chart: one value per step, evenly spread across the box, the box's
// bottom edge at `Low` and its top at `High`; level lines run across at the
// values of `Rules`, and the last value is marked with a dot.
class Chart {
public:
    const std::vector<float>& Values() const { return values_; }
    float Low() const { return low_; }
    float High() const { return high_; }
    const std::vector<float>& Rules() const { return rules_; }
    void Set_series(std::vector<float> values, float low, float high, std::vector<float> rules);
    Color Line() const { return line_; }
    void Set_line(Color c);
    Color rule{1, 1, 1, 0.18f};
    float thickness = 5;   // reference pixels
    float dot = 11;        // the last value's dot, radius

private:
    std::vector<float> values_, rules_;
    float low_ = 0, high_ = 1;
    Color line_ = white;
};

// A vertical list: its active children are stacked from the top with
// `spacing` between them, and the content scrolls.
class List_area {
public:
    float spacing = 12;
    float padding = 0;
    float Scroll() const { return scroll_; }
    void Set_scroll(float s);   // clamped by the renderer to the content height
    float content_height = 0;   // filled in by layout

private:
    float scroll_ = 0;
};

// A top-level interface layer with its scaler: reference size 1080 x 1920;
// `match` 1 matches the reference height, 0 the reference width.
class Canvas {
public:
    float ref_w = 1080, ref_h = 1920;
    float Match() const { return match_; }
    void Set_match(float m);
    int sort_order = 0;
    // The scaler rule: height / width below 2.0 matches height, else width.
    static float Match_for_screen(int width_px, int height_px);
    // Screen pixels per reference pixel on a screen of that size: the width and
    // height ratios blended in log space by the match.
    float Scale(int width_px, int height_px) const;

private:
    float match_ = 0;
};

class Object {
public:
    explicit Object(std::string name = {});
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    Rect rect = Rect::Fill();

    // Tree.
    Object* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
    Object& Add_child(std::string child_name, Rect r = Rect::Fill());
    // Finds a descendant by a path of names joined by '/'; nullptr when absent.
    Object* Find(std::string_view path);
    // The path from the scene root, names joined by '/'.
    std::string Path() const;
    int Sibling_index() const;
    void Set_sibling_index(int i);
    // Destroys this object at once with its subtree and components.
    void Destroy();

    // Activity: an object is active in the tree when it and all its parents are.
    bool Active_self() const { return active_; }
    bool Active_in_tree() const;
    void Set_active(bool a);

    // Widgets (at most one of each kind).
    Text_label* text() const { return text_.get(); }
    Image* image() const { return image_.get(); }
    Button* button() const { return button_.get(); }
    Slider* slider() const { return slider_.get(); }
    List_area* list() const { return list_.get(); }
    Canvas* canvas() const { return canvas_.get(); }
    Chart* chart() const { return chart_.get(); }
    Text_label& Add_text();
    Image& Add_image();
    Button& Add_button();
    Slider& Add_slider();
    List_area& Add_list();
    Canvas& Add_canvas();
    Chart& Add_chart();

    // Components: created at once; woken (Awake, On_enable) when the scene or
    // template that builds them is complete, started before their first frame.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    // The first component of type T here or beneath (active or not).
    template <class T>
    T* Get_in_children() {
        if (auto p = Get<T>()) return p;
        for (auto& ch : children_)
            if (auto p = ch->Get_in_children<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Walks this object and every descendant, parents first.
    void Visit(const std::function<void(Object&)>& f);

private:
    void Attach(std::unique_ptr<Component> c);
    void Notify_activity(bool became_active);
    Object* parent_ = nullptr;
    bool active_ = true;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<Text_label> text_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<Slider> slider_;
    std::unique_ptr<List_area> list_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<Chart> chart_;
    friend class Engine;
};

// A template builds a subtree into a fresh object; copying one builds a new copy.
using Template = std::function<void(Object& root)>;

}  // namespace engine
