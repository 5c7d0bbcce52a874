/*
 * Builds the menu's row of three shelf buttons and the three centred panels they open, and ties
 * them all to one Save_shelf component. Lay_out_save_shelf creates the component first, then hands
 * it to the panel builders, which store pointers to the objects and labels they make in its fields
 * and give the controls closures that call back into it. A press on the shelf thus goes through
 * the component to a panel that starts hidden. The closures and fields hold plain addresses, so
 * the component and the laid-out objects have to live equally long.
 */
#include "scenes/save_shelf_layout.h"

#include <string>

#include "core/data.h"
#include "scenes/kit.h"
#include "shell/save_shelf.h"
#include "shell/settings.h"
#include "text/labels.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
// The menu's foot (the switches and the version) the shelf sits above.
constexpr float foot_height = kit::screen_margin + 64 + kit::gap + kit::toggle_height;
constexpr float shelf_height = kit::touch_min;
constexpr float backup_row = 136;
constexpr int backup_slots = 10;   // three rotating and seven days
constexpr float label_height = 64;
constexpr float transfer_info_height = 260;

// A panel over a backdrop, centred, `height` tall; hidden until opened.
kit::Panel Shelf_panel(engine::Object& parent, const std::string& name, float height, int title,
                       std::function<void()> on_close) {
    // The backdrop and the frame both hang under this one object, so switching it on or off takes
    // the two together. Callers get back only the frame and reach this object as p.root->Parent().
    engine::Object& root = parent.Add_child(name);
    kit::Backdrop(root, "backdrop");
    engine::Rect rect = engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {1080 - 2 * kit::screen_margin, height});
    kit::Panel p = kit::Panel_frame(root, "panel", rect, kit::Text::Entry(Txt::own, title), std::move(on_close));
    root.Set_active(false);
    return p;
}

// Makes a fixed set of rows whose labels start empty and are reached through the slot records. The
// height follows the rows: ten of 136 make 1360, plus nine small gaps, the kit's body top and its
// margin. Both the height and the loop depend on backup_slots, so they change together.
void Backups_panel(engine::Object& parent, Save_shelf& shelf) {
    constexpr float height =
        kit::body_top + backup_slots * backup_row + (backup_slots - 1) * kit::gap_small + kit::panel_margin;
    kit::Panel p = Shelf_panel(parent, "Backups", height, 38, [&shelf] { shelf.Close_backups(); });
    shelf.backups_panel = p.root->Parent();
    engine::Object& list = p.body->Add_child("list");
    list.Add_list().spacing = kit::gap_small;
    for (int i = 0; i < backup_slots; ++i) {
        engine::Object& row = list.Add_child("row_" + std::to_string(i), engine::Rect::Row(0, backup_row));
        // The index is captured by value and the slots are pushed in the same order, so the fourth
        // row calls Pick_backup(3) and has its labels in slots[3].
        kit::Secondary_button(row, "pick", engine::Rect::Fill(), kit::Text(), [&shelf, i] { shelf.Pick_backup(i); });
        engine::Object& pick = *row.Find("pick");
        Save_shelf::Slot s;
        s.root = &row;
        // The three labels are children of the button and split its width into 42, 30 and 28 per
        // cent, so a column can widen only at a neighbour's cost.
        s.made = &kit::Label(pick, "made", {{0, 0}, {0.42f, 1}, {kit::gap, 0}, {0, 0}}, kit::Text(), kit::font_label,
                             palette::parchment, engine::Align::left);
        s.game_date = &kit::Label(pick, "game_date", {{0.42f, 0}, {0.72f, 1}, {0, 0}, {0, 0}}, kit::Text(),
                                  kit::font_label, palette::parchment_dim);
        s.money = &kit::Label(pick, "money", {{0.72f, 0}, {1, 1}, {0, 0}, {-kit::gap, 0}}, kit::Text(), kit::font_body,
                              palette::gold, engine::Align::right);
        shelf.slots.push_back(s);
    }
    // Sits in the body rather than in the list, so it takes no place among the rows and can be
    // switched apart from them. Its box is three rows, 408 pixels, tall.
    kit::Label(*p.body, "empty", engine::Rect::Row(0, 3 * backup_row), kit::Text(), kit::font_body,
               palette::parchment_dim);
    shelf.backups_empty = p.body->Find("empty");
}

void Transfer_panel(engine::Object& parent, Save_shelf& shelf) {
    // The terms follow the layout below: the info text, a gap, then three buttons with two gaps
    // between them. A further control needs its own height and gap added here, or it runs past the
    // panel's foot.
    constexpr float height = kit::body_top + transfer_info_height + kit::gap + 3 * kit::button_height +
                             2 * kit::gap + kit::panel_margin;
    kit::Panel p = Shelf_panel(parent, "Transfer", height, 39, [&shelf] { shelf.Close_transfer(); });
    shelf.transfer_panel = p.root->Parent();
    shelf.transfer_info = &kit::Label(*p.body, "info", engine::Rect::Row(0, transfer_info_height), kit::Text(),
                                      kit::font_label, palette::parchment_dim);
    shelf.transfer_info->Set_best_fit(true);
    // y is the top edge of the next control within the body: the first button starts one gap under
    // the 260-pixel text, and the others a button height and a gap lower each time.
    float y = transfer_info_height + kit::gap;
    kit::Primary_button(*p.body, "Export", engine::Rect::Row(y, kit::button_height), kit::Text::Entry(Txt::own, 46),
                        [&shelf] { shelf.Export(); });
    y += kit::button_height + kit::gap;
    kit::Secondary_button(*p.body, "Import_clipboard", engine::Rect::Row(y, kit::button_height),
                          kit::Text::Entry(Txt::own, 47), [&shelf] { shelf.Import_clipboard(); });
    y += kit::button_height + kit::gap;
    kit::Secondary_button(*p.body, "Import_file", engine::Rect::Row(y, kit::button_height),
                          kit::Text::Entry(Txt::own, 48), [&shelf] { shelf.Import_file(); });
}

void Settings_panel(engine::Object& parent, Save_shelf& shelf) {
    constexpr float block = label_height + kit::gap_small;
    // The same sum that y walks through below: three label blocks, the button row, two steppers,
    // and a gap after each of the first two controls. The two must be changed together.
    constexpr float height = kit::body_top + block + kit::button_height + kit::gap + 2 * (block + kit::stepper_height) +
                             kit::gap + kit::panel_margin;
    kit::Panel p = Shelf_panel(parent, "Settings", height, 40, [&shelf] { shelf.Close_settings(); });
    shelf.settings_panel = p.root->Parent();
    engine::Object& body = *p.body;
    float y = 0;
    kit::Label(body, "Numbers", engine::Rect::Row(y, label_height), kit::Text::Entry(Txt::own, 56), kit::font_body,
               palette::parchment_dim, engine::Align::left);
    y += block;
    // Each choice shows what a number looks like with it.
    engine::Object& choice = body.Add_child("Notation", engine::Rect::Row(y, kit::button_height));
    // Both captions write the same number, 1.23 million, as literal text rather than as a language
    // entry.
    kit::Secondary_button(choice, "Suffixes", {{0, 0}, {0.5f, 1}, {0, 0}, {-kit::gap_small / 2, 0}}, kit::Text("1.23M"),
                          [&shelf] { shelf.Set_notation(Settings::suffixes); });
    kit::Secondary_button(choice, "Scientific", {{0.5f, 0}, {1, 1}, {kit::gap_small / 2, 0}, {0, 0}},
                          kit::Text("1.23e6"), [&shelf] { shelf.Set_notation(Settings::scientific); });
    kit::One_size(choice);
    engine::Object* choice_ptr = &choice;
    // Repaints both buttons on each call, so the earlier choice loses its gold when the other
    // gains it; a value that matches neither leaves both plain. The callback outlives this
    // function, so it keeps the row's address and finds the buttons by name: renaming them above
    // means renaming them here.
    shelf.mark_notation = [choice_ptr](int32_t n) {
        for (auto [name, value] : {std::pair{"Suffixes", Settings::suffixes}, {"Scientific", Settings::scientific}}) {
            engine::Object& b = *choice_ptr->Find(name);
            b.image()->Set_fill(n == value ? palette::gold : palette::walnut_light);
            b.Find("caption")->text()->Set_color(n == value ? palette::on_gold : palette::parchment);
        }
    };
    y += kit::button_height + kit::gap;
    kit::Label(body, "Sound_label", engine::Rect::Row(y, label_height), kit::Text::Entry(Txt::own, 57), kit::font_body,
               palette::parchment_dim, engine::Align::left);
    y += block;
    // Only the value label is kept from the block. The buttons pass just a direction, -1 or +1, so
    // no limits are applied here.
    shelf.sound_value = kit::Stepper_block(body, "Sound", engine::Rect::Row(y, kit::stepper_height),
                                           [&shelf] { shelf.Sound_step(-1); }, [&shelf] { shelf.Sound_step(+1); })
                            .value;
    y += kit::stepper_height + kit::gap;
    kit::Label(body, "Music_label", engine::Rect::Row(y, label_height), kit::Text::Entry(Txt::own, 58), kit::font_body,
               palette::parchment_dim, engine::Align::left);
    y += block;
    shelf.music_value = kit::Stepper_block(body, "Music", engine::Rect::Row(y, kit::stepper_height),
                                           [&shelf] { shelf.Music_step(-1); }, [&shelf] { shelf.Music_step(+1); })
                            .value;
}

}  // namespace

void Lay_out_save_shelf(engine::Object& canvas, engine::Object& panels, Data&) {
    // The holder stays active while its three panels start hidden, so the component on it isn't
    // switched off with them.
    engine::Object& holder = panels.Add_child("Save_shelf");
    Save_shelf& shelf = holder.Add<Save_shelf>();
    Backups_panel(holder, shelf);
    Transfer_panel(holder, shelf);
    Settings_panel(holder, shelf);

    // Anchored to the canvas's bottom edge, with negative offsets going up: the row ends one small
    // gap above the foot, and its top lies shelf_height higher.
    engine::Object& row = canvas.Add_child(
        "Shelf", {{0, 1}, {1, 1}, {kit::screen_margin, -foot_height - kit::gap_small - shelf_height},
                  {-kit::screen_margin, -foot_height - kit::gap_small}});
    constexpr float third = 1.0f / 3;
    Save_shelf* s = &shelf;
    // The insets differ but each button gives up one small gap in total, so the three are equally
    // wide, with one and a half small gaps between neighbours.
    kit::Secondary_button(row, "Backups", {{0, 0}, {third, 1}, {0, 0}, {-kit::gap_small, 0}},
                          kit::Text::Entry(Txt::own, 38), [s] { s->Open_backups(); });
    kit::Secondary_button(row, "Export_import", {{third, 0}, {2 * third, 1}, {kit::gap_small / 2, 0}, {-kit::gap_small / 2, 0}},
                          kit::Text::Entry(Txt::own, 39), [s] { s->Open_transfer(); });
    kit::Secondary_button(row, "Settings", {{2 * third, 0}, {1, 1}, {kit::gap_small, 0}, {0, 0}},
                          kit::Text::Entry(Txt::own, 40), [s] { s->Open_settings(); });
    // A third of the width is narrow for some languages' words: the captions
    // take the whole button and may wrap to two lines.
    for (const char* name : {"Backups", "Export_import", "Settings"}) {
        engine::Object* caption = row.Find(std::string(name) + "/caption");
        caption->rect = engine::Rect::Fill(kit::gap_small);
        caption->text()->Set_wrap(true);
        caption->text()->Set_font_size(kit::font_body);
        // The wide-glyph languages' fixed size follows the caption's own.
        if (Font_fix* fix = caption->Get<Font_fix>()) fix->size = kit::font_body;
    }
    // Comes after the loop so that it works on the captions with their final box, wrapping and
    // font size.
    kit::One_size(row);
}

}  // namespace scenes
