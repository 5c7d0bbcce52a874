// The new-game setup panel and its add-on sub-panel, in the menu's panel layer.
//
//   Panels/Start_pan                       the setup panel (hidden until asked for)
//     panel/body/Diamonds                  diamonds on hand
//     panel/body/Difficulty/diff_0 .. 3    one button per difficulty, the chosen one green
//     panel/body/Goal/target_0, target_1   the two goals, the chosen one green
//     panel/body/Target/title, info        what the chosen goal asks
//     panel/body/Mods, Mods_chosen         the sub-panel and the add-ons on, at a glance
//     panel/body/Start                     starts the run
//   Panels/Start_pan/Mods_pan              the add-on sub-panel over it
//     panel/body/Diamonds, panel/body/list/Mod_var_<m> ..., panel/body/Confirm
//     panel/close                          back: every add-on off again

#include <string>

#include "core/data.h"
#include "core/vocabulary.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"
#include "shell/start_pan.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
constexpr float diamonds_height = 100;
constexpr float heading_height = 64;
// A difficulty button holds its picture at the top and its caption in the bottom 84 pixels, so
// with a picture of 140 some 36 pixels remain for the gap above the picture and the space between
// the two.
constexpr float diff_height = 260;
constexpr float diff_picture = 140;
constexpr float goal_height = 150;
constexpr float target_title_height = 72;
constexpr float goal_money_height = 64;
constexpr float chosen_height = 64;
// The well holds three stacked parts: the title (72) at the top, the money line (64) at the bottom
// and the description in what is left, 328 pixels less the gaps. A taller title or money line
// shrinks the description.
constexpr float target_height = 464;
// The picture of 200 is centred in this height, which leaves 45 pixels above and below it.
constexpr float mod_row_height = 290;
constexpr float mod_picture = 200;
// Used twice in a row of the list: as the width of the price tag and as the room the title leaves
// free on its right. One constant keeps the two from overlapping.
constexpr float price_width = 220;

// The captions of the setup (loc_plus).
constexpr int text_new_game = 4, text_difficulty = 5, text_easy = 6, text_add_ons = 10, text_start = 11,
              text_confirm = 13;
// The goals' titles (wrd), on their buttons.
constexpr int text_tyrant = 26, text_liberator = 28;

// Shared by the setup panel and the add-on panel, so the second lies exactly over the first.
engine::Rect Panel_rect() { return engine::Rect::Fill(kit::screen_margin); }

// Both panels call this for the same band at the top of their body, so the figure stays in place
// when one opens over the other. Each call makes a label of its own, and the caller has to bind
// it.
kit::Figure Diamonds(engine::Object& body) {
    kit::Figure f = kit::Labelled_figure(body, "Diamonds", engine::Rect::Row(0, diamonds_height), "icon_diamond", kit::Text());
    f.value->Set_color(palette::diamond);
    f.value->Set_font_size(kit::font_title);
    return f;
}

// A button whose ground shows whether it is the one chosen.
engine::Image& Choice_button(engine::Object& parent, const std::string& name, engine::Rect rect,
                             std::function<void()> on_click) {
    // The ground starts in the plain choice fill and nothing is marked as chosen here. The image
    // is returned so that the caller can keep it for recolouring; the button's object itself has
    // to be fetched from the parent.
    engine::Object& o = parent.Add_child(name, rect);
    auto& img = o.Add_image();
    img.Set_fill(palette::choice);
    img.Set_corner(kit::button_corner);
    o.Add_button().on_click = std::move(on_click);
    return img;
}

// One bold line that shrinks to fit its rect instead of wrapping. The difficulty and goal buttons
// both pass a font of their own in place of the default.
engine::Text_label& Caption(engine::Object& o, engine::Rect rect, const kit::Text& text, int font = kit::font_button) {
    engine::Text_label& t = kit::Label(o, "caption", rect, text, font, palette::parchment);
    t.Set_bold(true);
    t.Set_wrap(false);
    t.Set_best_fit(true);
    return t;
}

// Returns a builder and creates nothing yet: the body runs on each object handed to it later,
// after the layout has returned. What it captures must therefore outlive this call, which holds
// for pan, a component of the panel layer.
engine::Template Mod_var_template(Start_pan& pan) {
    return [&pan](engine::Object& root) {
        root.name = "Mod_var";
        root.rect = engine::Rect::Row(0, mod_row_height);
        Mod_var& m = root.Add<Mod_var>();
        m.pan_im = &root.Add_image();
        m.pan_im->Set_fill(palette::choice);
        m.pan_im->Set_corner(kit::row_corner);
        // The component and the button sit on the same object, so the captured reference lasts as
        // long as the button that uses it.
        root.Add_button().on_click = [&m] { m.Change(); };
        constexpr float pad = kit::gap;
        engine::Object& pic = root.Add_child("picture", engine::Rect::At({0, 0.5f}, {pad, -mod_picture / 2}, {mod_picture, mod_picture}));
        m.pic_im = &pic.Add_image();
        // Anchored to the picture's lower right corner and hanging 8 pixels beyond it: it starts
        // 80 before the corner and is 88 wide and high.
        m.lock_obj = &pic.Add_child("lock", engine::Rect::At({1, 1}, {-80, -80}, {88, 88}));
        m.lock_obj->Add_image().Set_sprite("icon_lock");
        const float text_left = pad + mod_picture + kit::gap;
        m.title = &kit::Label(root, "title", {{0, 0}, {1, 0}, {text_left, pad}, {-pad - price_width - kit::gap_small, pad + 72}},
                              kit::Text(), kit::font_figure, palette::gold_light, engine::Align::left);
        m.title->Set_bold(true);
        m.title->Set_wrap(false);
        m.title->Set_best_fit(true);
        // The description starts at pad + 80, just under the price tag, which ends at pad + 72.
        // That is why it may run the full width while the title above has to stop short of the
        // tag.
        m.info = &kit::Label(root, "info", {{0, 0}, {1, 1}, {text_left, pad + 80}, {-pad, -pad}}, kit::Text(),
                             kit::font_label, palette::parchment, engine::Align::left);
        m.info->Set_vertical(engine::Align::left);
        m.info->Set_best_fit(true);
        // The price tag: what unlocking costs, in diamonds.
        m.price_obj = &root.Add_child("price", engine::Rect::At({1, 0}, {-pad - price_width, pad}, {price_width, 72}));
        auto& tag = m.price_obj->Add_image();
        tag.Set_fill(palette::ink2);
        // Half the tag's height of 72, which makes its ends fully round.
        tag.Set_corner(36);
        m.price_obj->Add_child("icon", engine::Rect::At({0, 0.5f}, {12, -28}, {56, 56})).Add_image().Set_sprite("icon_diamond");
        // The icon ends at 12 + 56 = 68, so the figure starts at 76. With 16 kept free on the
        // right, 220 - 76 - 16 = 128 pixels remain for the digits, and a longer price shrinks to
        // fit.
        m.price = &kit::Label(*m.price_obj, "value", {{0, 0}, {1, 1}, {76, 0}, {-16, 0}}, kit::Text(), kit::font_figure,
                              palette::white, engine::Align::left);
        m.price->Set_bold(true);
        m.price->Set_wrap(false);
        m.price->Set_best_fit(true);
        (void)pan;
    };
}

// Builds the add-on panel as a child of the setup panel, so hiding the setup hides this too. The
// cross and Confirm call the same method and differ only in the flag, false or true. No rows are
// made here: the list and the template are handed to pan for that.
void Mods_panel(engine::Object& parent, Start_pan& pan) {
    engine::Object& root = parent.Add_child("Mods_pan");
    kit::Backdrop(root, "backdrop");
    kit::Panel p = kit::Panel_frame(root, "panel", Panel_rect(), kit::Text::Loc_plus(text_add_ons),
                                    [&pan] { pan.Close_mods_pan(false); });
    pan.diam_mods_txt = Diamonds(*p.body).value;
    engine::Object& list = p.body->Add_child(
        "list", {{0, 0}, {1, 1}, {0, diamonds_height + kit::gap}, {0, -kit::button_height - kit::gap}});
    // The list fills the space between the diamonds band and the Confirm button, with a gap at
    // both ends.
    list.Add_list().spacing = kit::gap;
    pan.mods_area_obj = &list;
    pan.mod_var_template = Mod_var_template(pan);
    kit::Primary_button(*p.body, "Confirm", {{0, 1}, {1, 1}, {0, -kit::button_height}, {0, 0}},
                        kit::Text::Loc_plus(text_confirm), [&pan] { pan.Close_mods_pan(true); });
    root.Set_active(false);
    pan.mods_pan = &root;
}

}  // namespace

void Lay_out_start(engine::Object& panels, Data& d) {
    // The sprite names are set before anything is built, because the difficulty loop below reads
    // diff_sprites by index. That list needs at least difficulty_count entries.
    d.mod_sprites = {"mod_0", "mod_1", "mod_2", "mod_3"};
    d.diff_sprites = {"diff_0", "diff_1", "diff_2", "diff_3"};
    // The component sits on the always-active layer; its root is shown and hidden.
    Start_pan& pan = panels.Add<Start_pan>();
    engine::Object& root = panels.Add_child("Start_pan");
    kit::Backdrop(root, "backdrop");
    kit::Panel p = kit::Panel_frame(root, "panel", Panel_rect(), kit::Text::Loc_plus(text_new_game), [&pan] { pan.Close_pan(); });
    engine::Object& body = *p.body;
    pan.diam_main_txt = Diamonds(body).value;

    // Difficulty: four buttons with their pictures.
    float y = diamonds_height + kit::gap;
    engine::Text_label& diff_heading = kit::Label(body, "Difficulty_heading", engine::Rect::Row(y, heading_height),
                                                  kit::Text::Loc_plus(text_difficulty), kit::font_body, palette::parchment_dim,
                                                  engine::Align::left);
    diff_heading.Set_wrap(false);
    diff_heading.Set_best_fit(true);
    y += heading_height + kit::gap_small;
    engine::Object& diff = body.Add_child("Difficulty", engine::Rect::Row(y, diff_height));
    for (int i = 0; i < difficulty_count; ++i) {
        // Equal shares of the row as anchors: with four buttons, button 1 runs from 0.25 to 0.5.
        // Neighbours give up half a gap each, while the first and last keep their outer edges
        // flush with the row.
        const float a = float(i) / difficulty_count, b = float(i + 1) / difficulty_count;
        engine::Rect r{{a, 0}, {b, 1}, {i == 0 ? 0 : kit::gap / 2, 0}, {i == difficulty_count - 1 ? 0 : -kit::gap / 2, 0}};
        engine::Image& im = Choice_button(diff, "diff_" + std::to_string(i), r, [&pan, i] { pan.Chose_diff(i); });
        // Pushed in loop order, so the position in the vector equals the number passed to
        // Chose_diff.
        pan.diff_but_im.push_back(&im);
        // Choice_button returns only the image, so the button is taken as the row's newest child.
        // Adding another child to the row in between would put the picture and caption on the
        // wrong object.
        engine::Object& o = *diff.Children().back();
        o.Add_child("picture", engine::Rect::At({0.5f, 0}, {-diff_picture / 2, kit::gap}, {diff_picture, diff_picture}))
            .Add_image()
            .Set_sprite(d.diff_sprites[size_t(i)]);
        // The caption takes the button's whole width: four buttons share a row.
        Caption(o, {{0, 1}, {1, 1}, {4, -84}, {-4, -kit::gap_small}},
                kit::Text::Loc_plus(text_easy + i), kit::font_figure);
    }
    // Works on the whole row, so it comes after the loop has added the last caption.
    kit::One_size(diff);
    y += diff_height + kit::gap;

    // The goal: two buttons, then what the chosen one asks.
    engine::Object& goal = body.Add_child("Goal", engine::Rect::Row(y, goal_height));
    // As with the difficulties, the vector index is the number given to Chose_target, and the
    // caption goes on the newest child.
    for (int i = 0; i < goal_count; ++i) {
        engine::Rect r = i == 0 ? engine::Rect{{0, 0}, {0.5f, 1}, {0, 0}, {-kit::gap / 2, 0}}
                                : engine::Rect{{0.5f, 0}, {1, 1}, {kit::gap / 2, 0}, {0, 0}};
        engine::Image& im = Choice_button(goal, "target_" + std::to_string(i), r, [&pan, i] { pan.Chose_target(i); });
        pan.target_but_im.push_back(&im);
        Caption(*goal.Children().back(), engine::Rect::Fill(kit::gap),
                kit::Text::Wrd(i == Goal::Tyrant ? text_tyrant : text_liberator), kit::font_figure);
    }
    kit::One_size(goal);
    y += goal_height + kit::gap;
    constexpr float start_block = kit::button_height;
    // A fixed well: on a taller screen the spare room goes above the start button.
    engine::Object& target = body.Add_child("Target", engine::Rect::Row(y, target_height));
    auto& well = target.Add_image();
    well.Set_fill(palette::ink2);
    well.Set_corner(kit::row_corner);
    pan.target_title = &kit::Label(target, "title", engine::Rect::Row(kit::gap, target_title_height, kit::gap), kit::Text(),
                                   kit::font_title, palette::gold_light, engine::Align::left);
    pan.target_title->Set_bold(true);
    pan.target_title->Set_wrap(false);
    pan.target_title->Set_best_fit(true);
    // Ends exactly where the money line begins, a gap plus 64 above the well's foot, so the two
    // never overlap. The space stays reserved whether or not the money line is shown.
    pan.target_info = &kit::Label(target, "info", {{0, 0}, {1, 1}, {kit::gap, kit::gap + target_title_height + kit::gap_small}, {-kit::gap, -kit::gap - goal_money_height}},
                                  kit::Text(), kit::font_body, palette::parchment, engine::Align::left);
    pan.target_info->Set_vertical(engine::Align::left);
    pan.target_info->Set_best_fit(true);
    // The sum the Tyrant's run will need, as the summary counts it.
    pan.goal_money_txt = &kit::Label(target, "goal_money", {{0, 1}, {1, 1}, {kit::gap, -kit::gap - goal_money_height}, {-kit::gap, -kit::gap}},
                                     kit::Text(), kit::font_body, palette::gold_light, engine::Align::left);
    pan.goal_money_txt->Set_bold(true);
    pan.goal_money_txt->Set_wrap(false);
    pan.goal_money_txt->Set_best_fit(true);
    // The object carrying the label just made, found by its name; renaming the label means
    // changing this too.
    pan.goal_money_obj = target.Find("goal_money");
    y += target_height + kit::gap;

    // The add-ons, with the ones on listed under the button.
    kit::Secondary_button(body, "Mods", engine::Rect::Row(y, kit::button_height), kit::Text::Loc_plus(text_add_ons),
                          [&pan] { pan.Open_mods_pan(); });
    y += kit::button_height + kit::gap_small;
    pan.mods_chosen_txt = &kit::Label(body, "Mods_chosen", engine::Rect::Row(y, chosen_height), kit::Text(), kit::font_label,
                                      palette::diamond);
    pan.mods_chosen_txt->Set_wrap(false);
    pan.mods_chosen_txt->Set_best_fit(true);

    // Anchored to the foot of the body and not placed by y, unlike the blocks above. Anything
    // added to the column must still end above this button on the shortest screen.
    kit::Primary_button(body, "Start", {{0, 1}, {1, 1}, {0, -start_block}, {0, 0}}, kit::Text::Loc_plus(text_start),
                        [&pan] { pan.Start_game(); });

    // Built after the setup panel's own content, under the same root. It is switched off
    // separately, so showing the setup does not bring it up.
    Mods_panel(root, pan);
    root.Set_active(false);
    pan.start_pan = &root;
}

}  // namespace scenes
