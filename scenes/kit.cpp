/*
 * Builds the shared pieces of the screens as object trees under a parent, and returns structs of
 * pointers into those trees. Nearly all captions pass through Label and Set, which write the text
 * at once or attach a component that fills it on waking. Panels and windows share one title, rule
 * and close corner, and hand the same callback to a button and to the back key. Question windows
 * are put together from the outside in: backdrop, panel, title, text, then the answers. Positions
 * are anchors, as shares of the parent, plus offsets in reference pixels.
 */
#include "scenes/kit.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "engine/back_key.h"
#include "engine/engine.h"
#include "text/labels.h"

namespace kit {

namespace {

// Keeps a picture covering its canvas as the window changes shape: the
// canvas shows W / scale by H / scale reference pixels, the scale blending
// the width and height ratios as the canvas scaler does.
class Cover : public engine::Component {
public:
    // Width over height. Fit divides by it, so it must not be zero. Background sets it after
    // adding the component; a Fit that ran before that would use 1, and the next Update puts it
    // right.
    float aspect = 1;
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit() {
        engine::Screen* screen = engine::Sv().screen;
        // A window without a size would send zero into the logarithms and the divisions below. The
        // last good rect stays instead.
        if (screen->Width_px() <= 0 || screen->Height_px() <= 0) return;
        const engine::Canvas* canvas = nullptr;
        // Climbs from this object to the nearest canvas. If there is none, the defaults stand:
        // 1080 x 1920, matched on height alone.
        for (engine::Object* o = &object(); o && !canvas; o = o->Parent()) canvas = o->canvas();
        float ref_w = 1080, ref_h = 1920, m = 1;
        if (canvas) ref_w = canvas->ref_w, ref_h = canvas->ref_h, m = canvas->Match();
        const float w_px = float(screen->Width_px()), h_px = float(screen->Height_px());
        // A weighted geometric mean of the two ratios. For a 1080 x 2400 window with m = 1 the
        // scale is 1.25 and 864 x 1920 is visible. At aspect 0.5625 a picture 864 wide is just
        // 1536 high, so the height is raised to 1920 and the width to 1080, which crops 108 on
        // either side.
        const float scale = std::exp((1 - m) * std::log(w_px / ref_w) + m * std::log(h_px / ref_h));
        const float vis_w = w_px / scale, vis_h = h_px / scale;
        float w = vis_w, h = vis_w / aspect;
        if (h < vis_h) h = vis_h, w = vis_h * aspect;
        // Rounded up, so that a fraction of a pixel cannot leave an uncovered strip at the edge.
        engine::Rect r = engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {std::ceil(w), std::ceil(h)});
        // Update comes here again and again; without this test each pass would mark the screen
        // dirty though nothing had moved. The anchor is compared as well because the object starts
        // out with a Fill rect.
        if (r.offset_min == object().rect.offset_min && r.offset_max == object().rect.offset_max &&
            r.anchor_min == object().rect.anchor_min)
            return;
        object().rect = r;
        engine::Mark_dirty();
    }
};

// One_size looks for the child name "caption" by default, and the two-answer window finds it by
// path, so renaming it means changing those too.
engine::Button& Caption_button(engine::Object& parent, const std::string& name, engine::Rect rect,
                               const Text& caption, engine::Color fill, engine::Color ink,
                               std::function<void()> on_click) {
    engine::Object& o = parent.Add_child(name, rect);
    auto& img = o.Add_image();
    img.Set_fill(fill);
    img.Set_corner(button_corner);
    auto& b = o.Add_button();
    b.on_click = std::move(on_click);
    // The caption is a child so it keeps clear of the rounded ends.
    engine::Text_label& t = Label(o, "caption", engine::Rect::Fill(gap), caption, font_button, ink);
    t.Set_bold(true);
    t.Set_wrap(false);
    t.Set_best_fit(true);
    return b;
}

engine::Object& Glyph(engine::Object& parent, const std::string& name, engine::Rect rect, const std::string& sprite) {
    engine::Object& g = parent.Add_child(name, rect);
    g.Add_image().Set_sprite(sprite);
    return g;
}

}  // namespace

// ---- Texts ----

void Table_text::Awake() {
    engine::Text_label* label = object().text();
    // The table is read once, on waking, so it has to be built by then. The null test must come
    // before the size is asked for.
    if (!label || !table || index < 0 || size_t(index) >= table->size()) return;
    label->Set_text((*table)[size_t(index)].Str());
}

// Picks the filler by the table's address, so a Text has to point at the Txt table itself; a copy
// of loc_plus would be treated as an ordinary table.
void Set(engine::Object& o, engine::Text_label& label, const Text& text) {
    if (!text.table) {
        label.Set_text(text.literal);
        return;
    }
    // A second Set on the same caption re-aims its filler.
    if (text.table == &Txt::loc_plus) {
        if (auto* f = o.Get<Localizate_plus>()) f->text_id = text.index;
        else o.Add<Localizate_plus>(text.index);
    } else if (text.table == &Txt::base_loc) {
        if (auto* f = o.Get<Localize_base>()) f->text_id = text.index;
        else o.Add<Localize_base>(text.index);
    } else {
        if (auto* f = o.Get<Table_text>()) f->table = text.table, f->index = text.index;
        else o.Add<Table_text>(text.table, text.index);
        // Font_fix is given the label's size as it is now, which is why Label sets the font size
        // before it calls Set. An existing one is kept when the caption is re-aimed.
        if (!o.Get<Font_fix>()) o.Add<Font_fix>(label.Font_size());
    }
    // Tables already built (a window opened after its scene woke) fill at once.
    if (text.index >= 0 && size_t(text.index) < text.table->size() && !(*text.table)[size_t(text.index)].Absent())
        label.Set_text((*text.table)[size_t(text.index)].Str());
}

engine::Text_label& Label(engine::Object& parent, const std::string& name, engine::Rect rect, const Text& text,
                          int font, engine::Color color, engine::Align align) {
    engine::Object& o = parent.Add_child(name, rect);
    auto& t = o.Add_text();
    t.Set_font_size(font);
    t.Set_color(color);
    t.Set_alignment(align);
    Set(o, t, text);
    return t;
}

// ---- One size for a row ----

void One_size(engine::Object& row, const std::string& label) {
    // One fresh id for the whole row: labels carrying the same id are drawn at a common size.
    // Children without such a label are skipped.
    const int id = engine::Text_label::New_size_row();
    for (const auto& child : row.Children())
        if (engine::Object* o = child->Find(label); o && o->text()) o->text()->Set_size_row(id);
}

void One_size(std::initializer_list<engine::Text_label*> labels) {
    const int id = engine::Text_label::New_size_row();
    // The pointers are used unchecked, so pass only labels that exist.
    for (engine::Text_label* t : labels) t->Set_size_row(id);
}

// ---- Grounds ----

engine::Image& Background(engine::Object& canvas, const std::string& name, const std::string& sprite, float aspect) {
    engine::Object& o = canvas.Add_child(name, engine::Rect::Fill());
    auto& img = o.Add_image();
    img.Set_sprite(sprite);
    o.Add<Cover>().aspect = aspect;
    return img;
}

namespace {
// Sets the rect itself because Window_body also hands it roots that were made elsewhere, with a
// rect of their own.
void Dress_backdrop(engine::Object& o) {
    o.rect = engine::Rect::Fill();
    o.Add_image().Set_fill(palette::backdrop);
    o.Add_button();   // swallows taps; no action
}
}  // namespace

engine::Object& Backdrop(engine::Object& parent, const std::string& name) {
    engine::Object& o = parent.Add_child(name, engine::Rect::Fill());
    Dress_backdrop(o);
    return o;
}

engine::Object& Backdrop(engine::Object& parent, const std::string& name, std::function<void()> on_tap) {
    engine::Object& o = Backdrop(parent, name);
    // Uses the button Dress_backdrop has just added, so the plain Backdrop must be built first.
    o.button()->on_click = std::move(on_tap);
    return o;
}

// ---- Buttons ----

engine::Button& Primary_button(engine::Object& parent, const std::string& name, engine::Rect rect,
                               const Text& caption, std::function<void()> on_click) {
    return Caption_button(parent, name, rect, caption, palette::gold, palette::on_gold, std::move(on_click));
}

engine::Button& Secondary_button(engine::Object& parent, const std::string& name, engine::Rect rect,
                                 const Text& caption, std::function<void()> on_click) {
    return Caption_button(parent, name, rect, caption, palette::walnut_light, palette::parchment,
                          std::move(on_click));
}

engine::Button& Icon_button(engine::Object& parent, const std::string& name, engine::Rect rect,
                            const std::string& sprite, std::function<void()> on_click) {
    engine::Object& o = parent.Add_child(name, rect);
    auto& img = o.Add_image();
    img.Set_fill(palette::walnut_light);
    img.Set_corner(button_corner);
    auto& b = o.Add_button();
    b.on_click = std::move(on_click);
    Glyph(o, "glyph", engine::Rect::Fill(gap_small + 8), sprite);
    return b;
}

// ---- Panel frame ----

namespace {

using Action = std::shared_ptr<std::function<void()>>;
// One function object shared by a button and the back key. Copies of the std::function would each
// carry their own captured state; this way both run the same one, and it lives until the last
// holder is gone.
Action Share(std::function<void()> f) { return std::make_shared<std::function<void()>>(std::move(f)); }

// The ground of a panel built into `o`, its title (beside the close button
// when there is one) and the gold rule under it.
engine::Text_label& Panel_top(engine::Object& o, const Text& title, bool beside_close, engine::Align align) {
    auto& img = o.Add_image();
    img.Set_fill(palette::walnut_dark);
    img.Set_corner(panel_corner);
    // Beside a close button the title stops 184 short of the right edge: 24 inset, 148 button, 12
    // gap. Without one it stops at the margin of 48.
    const float right = beside_close ? close_inset + close_size + gap_small : panel_margin;
    engine::Text_label& t = Label(o, "title", {{0, 0}, {1, 0}, {panel_margin, title_top}, {-right, title_top + title_height}},
                                  title, font_title, palette::gold_light, align);
    t.Set_bold(true);
    t.Set_wrap(false);
    t.Set_best_fit(true);
    o.Add_child("rule", engine::Rect::Row(rule_top, rule_height, panel_margin)).Add_image().Set_fill(palette::gold_dark);
    return t;
}

// Under the rule, down to the margin and `bottom_space` above it.
engine::Rect Body_rect(float bottom_space = 0) {
    // A question passes 48 + 160 = 208, so its text ends 256 above the panel's foot. The buttons
    // start at 208, which leaves a margin of 48 between them.
    return {{0, 0}, {1, 1}, {panel_margin, body_top}, {-panel_margin, -panel_margin - bottom_space}};
}

engine::Button& Close_corner(engine::Object& panel, const Action& close) {
    // Spans 24 to 172 from the top and from the right edge, so it ends just above the rule at 176.
    // A larger close_size would run into the rule.
    return Icon_button(panel, "close",
                       engine::Rect::At({1, 0}, {-close_inset - close_size, close_inset}, {close_size, close_size}),
                       "icon_close", [close] {
                           // Calling an empty std::function throws, so a panel built without a
                           // close action needs this test.
                           if (*close) (*close)();
                       });
}

void Back_to(engine::Object& o, const Action& act) {
    o.Add<engine::Back_handler>().on_back = [act] {
        if (*act) (*act)();
    };
}

}  // namespace

// The body comes back empty for the caller to fill. The callback is shared before the corner
// button and the back key are wired, since both need it.
Panel Panel_frame(engine::Object& parent, const std::string& name, engine::Rect rect, const Text& title,
                  std::function<void()> on_close) {
    Panel p;
    engine::Object& root = parent.Add_child(name, rect);
    p.root = &root;
    p.title = &Panel_top(root, title, true, engine::Align::left);
    p.body = &root.Add_child("body", Body_rect());
    Action close = Share(std::move(on_close));
    p.close = &Close_corner(root, close);
    Back_to(root, close);
    return p;
}

// ---- Windows ----

namespace {

Window Window_body(engine::Object& root, float height, const Text& title, bool beside_close, engine::Align align) {
    Window w;
    Dress_backdrop(root);
    w.root = &root;
    w.panel = &root.Add_child("panel", engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {window_width, height}));
    // 960 less two margins of 48 gives 864, the same width Body_rect leaves for the text.
    w.text_width = window_width - 2 * panel_margin;
    w.chrome = body_top + panel_margin;
    w.title = &Panel_top(*w.panel, title, beside_close, align);
    return w;
}

engine::Text_label& Window_text(engine::Object& parent, engine::Rect rect, const Text& info, bool fit) {
    engine::Text_label& t = Label(parent, "info", rect, info, font_body, palette::parchment, engine::Align::left);
    t.Set_vertical(engine::Align::left);
    t.Set_wrap(true);
    // With fit on, long text shrinks into its box. A scrolling message turns it off, because there
    // the box is already as tall as the text was said to be.
    t.Set_best_fit(fit);
    return t;
}

Window Question_body(engine::Object& root, float height, const Text& title, const Text& info) {
    Window w = Window_body(root, height, title, false, engine::Align::center);
    w.info = &Window_text(*w.panel, Body_rect(panel_margin + button_height), info, true);
    // Replaces the 252 from Window_body by 204 + 48 + 48 + 160 = 460, to match the smaller body. A
    // panel 900 high thus leaves 440 for the text. Keep this sum in step with the Body_rect call
    // above.
    w.chrome = body_top + panel_margin + panel_margin + button_height;
    return w;
}

// Places an answer along the panel's foot, measured from its lower edge. A single one is 560 wide
// and centred, whatever the slot. Two are (960 - 96 - 24) / 2 = 420 wide each, slot 0 on the left
// and the other on the right, 24 apart.
engine::Rect Answer_rect(int slot, int count) {
    const float y = -panel_margin - button_height;
    if (count == 1) return engine::Rect::At({0.5f, 1}, {-280, y}, {560, button_height});
    const float w = (window_width - 2 * panel_margin - gap) / 2;
    return slot == 0 ? engine::Rect::At({0, 1}, {panel_margin, y}, {w, button_height})
                     : engine::Rect::At({1, 1}, {-panel_margin - w, y}, {w, button_height});
}

std::string Answer_name(const Choice& c, const char* fallback) { return c.name.empty() ? fallback : c.name; }

}  // namespace

// Button and back key share the one action, so leaving by the back key counts as giving this
// answer.
Window Question_window(engine::Object& root, float height, const Text& title, const Text& info, Choice first) {
    Window w = Question_body(root, height, title, info);
    Action act = Share(std::move(first.on_click));
    w.first = &Primary_button(*w.panel, Answer_name(first, "first"), Answer_rect(0, 1), first.caption, [act] {
        if (*act) (*act)();
    });
    Back_to(root, act);
    return w;
}

Window Question_window(engine::Object& root, float height, const Text& title, const Text& info, Choice first,
                       Choice second) {
    Window w = Question_body(root, height, title, info);
    // Only on_click is moved out. The name and caption stay intact, and the name is needed again
    // below to find the caption.
    w.first = &Primary_button(*w.panel, Answer_name(first, "first"), Answer_rect(0, 2), first.caption,
                              std::move(first.on_click));
    Action act = Share(std::move(second.on_click));
    w.second = &Secondary_button(*w.panel, Answer_name(second, "second"), Answer_rect(1, 2), second.caption, [act] {
        if (*act) (*act)();
    });
    // The captions are found through the button names, with the same fallbacks as above, so the
    // two choices must not carry the same name.
    One_size({w.panel->Find(Answer_name(first, "first") + "/caption")->text(),
              w.panel->Find(Answer_name(second, "second") + "/caption")->text()});
    Back_to(root, act);
    return w;
}

Window Window_frame(engine::Object& parent, const std::string& name, float height, const Text& title, const Text& info,
                    Choice first) {
    return Question_window(parent.Add_child(name), height, title, info, std::move(first));
}

Window Window_frame(engine::Object& parent, const std::string& name, float height, const Text& title, const Text& info,
                    Choice first, Choice second) {
    return Question_window(parent.Add_child(name), height, title, info, std::move(first), std::move(second));
}

Window Message_window(engine::Object& root, float height, const Text& title, const Text& info,
                      std::function<void()> on_close, float scroll_height) {
    Window w = Window_body(root, height, title, true, engine::Align::left);
    // The scrolling text is one row of the given height inside a list that fills the body.
    // Otherwise the text takes the body directly and shrinks to fit.
    if (scroll_height > 0) {
        engine::Object& scroll = w.panel->Add_child("scroll", Body_rect());
        scroll.Add_list().spacing = 0;
        w.info = &Window_text(scroll, engine::Rect::Row(0, scroll_height), info, false);
    } else {
        w.info = &Window_text(*w.panel, Body_rect(), info, true);
    }
    Action close = Share(std::move(on_close));
    w.close = &Close_corner(*w.panel, close);
    Back_to(root, close);
    return w;
}

// ---- Header strip ----

Header Header_strip(engine::Object& parent, const std::string& name, float height) {
    Header h;
    engine::Object& root = parent.Add_child(name, engine::Rect::Row(0, height));
    h.root = &root;
    root.Add_image().Set_fill(palette::walnut_dark);
    root.Add_child("rule", {{0, 1}, {1, 1}, {0, -rule_height}, {0, 0}}).Add_image().Set_fill(palette::gold_dark);
    // Inset 48 at the sides and 24 above and below, so a strip of 312 leaves 264 for its content.
    // The lower inset also keeps it clear of the rule.
    h.content = &root.Add_child("content", {{0, 0}, {1, 1}, {screen_margin, gap}, {-screen_margin, -gap}});
    return h;
}

// ---- List row ----

engine::Object& List_row(engine::Object& list, const std::string& name, float height) {
    // A height under 120 is raised to 120, so a caller that adds up row heights must count with
    // the raised one.
    engine::Object& row = list.Add_child(name, engine::Rect::Row(0, height < touch_min ? touch_min : height));
    auto& img = row.Add_image();
    img.Set_fill(palette::walnut);
    img.Set_corner(row_corner);
    return row;
}

// ---- Labelled figure ----

Figure Labelled_figure(engine::Object& parent, const std::string& name, engine::Rect rect, const std::string& sprite,
                       const Text& label, std::function<void()> on_info) {
    Figure f;
    engine::Object& root = parent.Add_child(name, rect);
    f.root = &root;
    float text_left = 0;
    if (!sprite.empty()) {
        // The picture is the info button: a touch-sized square on the left.
        engine::Object& icon = root.Add_child("icon", {{0, 0}, {0, 1}, {0, 0}, {touch_min, 0}});
        icon.Add_child("picture", engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {icon_size, icon_size}))
            .Add_image()
            .Set_sprite(sprite);
        if (on_info) {
            auto& b = icon.Add_button();
            // Copied, not moved, since on_info is tested again further down. That later branch
            // needs an empty sprite, so no figure gets two info buttons.
            b.on_click = on_info;
            f.info = &b;
        }
        text_left = touch_min + gap_small;
    }
    // A table entry counts as a label even though its literal is empty.
    const bool labelled = !label.literal.empty() || label.table;
    if (labelled) {
        float info_space = 0;
        if (sprite.empty() && on_info) {
            engine::Object& i = root.Add_child("info", {{1, 0}, {1, 1}, {-touch_min, 0}, {0, 0}});
            i.Add_child("glyph", engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {info_icon_size, info_icon_size}))
                .Add_image()
                .Set_sprite("icon_info");
            auto& b = i.Add_button();
            b.on_click = on_info;
            f.info = &b;
            // Keeps both label and value out of the column that holds the "i"; it stays 0 when no
            // such button was made.
            info_space = touch_min;
        }
        f.label = &Label(root, "label", {{0, 0}, {1, 0.45f}, {text_left, 0}, {-info_space, 0}}, label, font_label,
                         palette::parchment_dim, engine::Align::left);
        f.label->Set_wrap(false);
        f.label->Set_best_fit(true);
        f.value = &Label(root, "value", {{0, 0.45f}, {1, 1}, {text_left, 0}, {-info_space, 0}}, Text("0"), font_figure,
                         palette::white, engine::Align::left);
    } else {
        // Without a label the value takes the full height, not just the lower 55 percent.
        f.value = &Label(root, "value", {{0, 0}, {1, 1}, {text_left, 0}, {0, 0}}, Text("0"), font_figure,
                         palette::white, engine::Align::left);
    }
    f.value->Set_bold(true);
    f.value->Set_wrap(false);
    f.value->Set_best_fit(true);
    return f;
}

// ---- Stepper ----

Stepper Stepper_block(engine::Object& parent, const std::string& name, engine::Rect rect, std::function<void()> on_minus,
                      std::function<void()> on_plus) {
    Stepper s;
    engine::Object& root = parent.Add_child(name, rect);
    s.root = &root;
    root.Add_image().Set_fill(palette::ink2);
    root.image()->Set_corner(button_corner);
    // As wide as stepper_height and as tall as the block, so the buttons are square only when the
    // rect is 120 high. The value keeps 132 clear at both ends.
    s.minus = &Icon_button(root, "minus", {{0, 0}, {0, 1}, {0, 0}, {stepper_height, 0}}, "icon_minus", std::move(on_minus));
    s.plus = &Icon_button(root, "plus", {{1, 0}, {1, 1}, {-stepper_height, 0}, {0, 0}}, "icon_plus", std::move(on_plus));
    s.value = &Label(root, "value", {{0, 0}, {1, 1}, {stepper_height + gap_small, 0}, {-stepper_height - gap_small, 0}},
                     Text("0"), font_figure, palette::white);
    s.value->Set_bold(true);
    s.value->Set_wrap(false);
    s.value->Set_best_fit(true);
    return s;
}

// ---- Toggle ----

void Toggle::Set(bool on) {
    // Records the state and shows it on whichever parts are wired. Calling it with the current
    // state again changes nothing to be seen.
    on_ = on;
    if (glyph) glyph->Set_sprite(on ? sprite_on : sprite_off);
    if (track) track->Set_fill(on ? palette::gold : palette::ink2);
    if (knob) {
        // The knob's square sits at the right end when on, the left when off.
        float x = on ? 1.0f : 0.0f;
        engine::Rect r = knob->rect;
        // Both x anchors coincide, so the difference of the offsets is the knob's true width. At
        // 56 the knob spans -64 to -8 from the right end when on, and 8 to 64 from the left end
        // when off. The width survives the move, so it can be read back the next time.
        float w = r.offset_max.x - r.offset_min.x;
        knob->rect = {{x, 0.5f}, {x, 0.5f}, {on ? -w - 8 : 8, r.offset_min.y}, {on ? -8.0f : 8 + w, r.offset_max.y}};
        engine::Mark_dirty();
    }
}

void Toggle::Flip() {
    // The new state is stored before the report, so a callback that asks On() gets the same answer
    // as its argument.
    Set(!on_);
    if (on_change) on_change(on_);
}

Toggle& Toggle_switch(engine::Object& parent, const std::string& name, engine::Rect rect, const std::string& sprite_on,
                      const std::string& sprite_off, bool on, std::function<void(bool)> on_change) {
    engine::Object& root = parent.Add_child(name, rect);
    auto& tile = root.Add_image();
    tile.Set_fill(palette::walnut);
    tile.Set_corner(button_corner);
    Toggle& t = root.Add<Toggle>();
    t.sprite_on = sprite_on;
    t.sprite_off = sprite_off;
    t.on_change = std::move(on_change);
    engine::Object& glyph = Glyph(root, "glyph", {{0, 0.5f}, {0, 0.5f}, {gap, -44}, {gap + 88, 44}}, sprite_on);
    t.glyph = glyph.image();
    constexpr float pill_w = 136, pill_h = 72, knob_size = 56;
    engine::Object& pill = root.Add_child("switch", {{1, 0.5f}, {1, 0.5f}, {-gap - pill_w, -pill_h / 2}, {-gap, pill_h / 2}});
    t.track = &pill.Add_image();
    // Half the height as the corner radius rounds the ends fully; the knob becomes a circle in the
    // same way.
    t.track->Set_corner(pill_h / 2);
    t.knob = &pill.Add_child("knob", {{1, 0.5f}, {1, 0.5f}, {-knob_size - 8, -knob_size / 2}, {-8, knob_size / 2}});
    auto& k = t.knob->Add_image();
    k.Set_fill(palette::parchment);
    k.Set_corner(knob_size / 2);
    // The reference stays good because the toggle and this button sit on the same object.
    root.Add_button().on_click = [&t] { t.Flip(); };
    // Comes last because it needs glyph, track and knob in place: the track has no fill until now,
    // and the knob was laid out for the on state. The callback is not run, so building a switch
    // reports no change.
    t.Set(on);
    return t;
}

}  // namespace kit
