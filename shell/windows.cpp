// Information windows, dialogs, characteristic icons and dimmed panels.

#include <cassert>
#include <cstddef>
#include <string_view>

#include "core/data.h"
#include "engine/engine.h"
#include "shell/dialog_win.h"
#include "shell/info_win.h"
#include "shell/inter.h"
#include "text/labels.h"
#include "text/txt.h"

namespace {

// Long texts get the scrolling window from this length on.
constexpr size_t long_info_from = 231;

::Info_win& Open_info(Data& d, const engine::Template& t, const std::string& title,
                      const std::string& info) {
    engine::Object& o = d.Inst_in_canvas_return(t);
    ::Info_win* w = o.Get_in_children<::Info_win>();
    assert(w && w->title && w->info);
    w->title->Set_text(title);
    w->info->Set_text(info);
    // Fit measures what its label holds at this moment, so both texts must be set before it.
    w->fit.Fit();
    // The menu scene has no header.
    if (Inter::S) Inter::S->Stop_for_pan();
    return *w;
}

}  // namespace

void Data::Info_win(const std::string& title, const std::string& info) {
    Play_touch();
    // The length is counted in UTF-16 units, not in the string's bytes, so text outside ASCII does
    // not reach the limit early. A text of 230 units opens the plain window, one of 231 the
    // scrolling one.
    Open_info(*this, Utf16_length(info) < long_info_from ? info_win_template : info_win_long_template,
              title, info);
}

void Data::Info_win(const std::string& title, const std::string& info, engine::Color col) {
    Play_touch();
    // The text's length is not looked at here: a coloured title gets the plain window however long
    // the text is.
    Open_info(*this, info_win_template, title, info).title->Set_color(col);
}

void Data::Info_win_long(const std::string& title, const std::string& info) {
    Play_touch();
    Open_info(*this, info_win_long_template, title, info);
}

// Nothing comes back to the caller, so it must note beforehand what the question is about, as
// Mod_var::Change does with asked_mod.
void Data::Dialog_win(int32_t type, const std::string& title, const std::string& info) {
    Play_touch();
    engine::Object& o = Inst_in_canvas_return(dialog_win_template);
    ::Dialog_win* w = o.Get_in_children<::Dialog_win>();
    assert(w);
    w->Ini(type, title, info);
    w->fit.Fit();
    if (Inter::S) Inter::S->Stop_for_pan();
}

void Data::Icon_info(int32_t num) {
    assert(num >= 0 && size_t(num) < Txt::icon_title.size() && size_t(num) < Txt::icon_info.size());
    Info_win(Txt::icon_title[size_t(num)], Txt::icon_info[size_t(num)]);
}

void Data::Char_icons(engine::Object& parent, const std::vector<int32_t>& char_z,
                      const std::vector<std::string>& sprites) {
    for (size_t i = 0; i < char_z.size(); ++i) {
        // A zero gets no icon but still uses up its index, so the sprites stay matched: values 0,
        // 5, 0, 2 make two icons, with sprites 1 and 3.
        if (char_z[i] == 0) continue;
        assert(i < sprites.size());
        engine::Object& icon = Inst_in_parent_return(char_template, parent);
        if (icon.image()) icon.image()->Set_sprite(sprites[i]);
        engine::Text_label* label = nullptr;
        icon.Visit([&](engine::Object& o) {
            // The first text met in the icon takes the number; the check on label leaves later
            // ones alone.
            if (!label && o.text()) label = o.text();
        });
        if (label) label->Set_text(Num(char_z[i]));
    }
}

void Data::Panel_act_col(engine::Object& pan, bool act) {
    // Only what is shown now changes; hidden parts keep their colours.
    pan.Visit([&](engine::Object& o) {
        if (!o.Active_in_tree()) return;
        // An image's colour is replaced outright, so a tint of its own is not kept, while a text
        // keeps its hue and changes only its alpha, between 1 and 0.55.
        if (o.image()) o.image()->Set_color(act ? engine::white : col_deact);
        if (o.text()) {
            engine::Color c = o.text()->Col();
            c.a = act ? 1.0f : 0.55f;
            o.text()->Set_color(c);
        }
    });
}
