/*
 * Shows help in one panel, either as a page or as the contents list. Open picks the view by number
 * and remembers it in num_save, Change steps from there, and a contents button opens its page
 * through Wiki_pan::S. Where the scene has a header, Open stops it and Close resumes it. Clue_text
 * works apart from the panel and uses only the hint table.
 */
#include "shell/wiki_pan.h"

#include <cassert>

#include "core/data.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "shell/inter.h"
#include "text/txt.h"

// The contents page's heading.
constexpr int text_help = 34;

Wiki_pan::~Wiki_pan() {
    Unpublish();
}

void Wiki_pan::Awake() {
    Publish();
    data = Data::S;
    save = data->save.get();
}

void Wiki_pan::Open(int32_t num) {
    wiki_pan->Set_active(true);
    // Help opens in the menu too, which has no header.
    if (Inter::S) Inter::S->Stop_for_pan();
    num_save = num;
    data->Play_touch();
    if (num >= 0 && size_t(num) < Txt::wiki_title.size()) {
        pan_info->Set_active(true);
        pan_oglav->Set_active(false);
        title->Set_text(Txt::wiki_title[size_t(num)]);
        info->Set_text(Txt::wiki_info[size_t(num)]);
        if (size_t(num) < data->wiki_sprites.size()) im->Set_sprite(data->wiki_sprites[size_t(num)]);
        if (page_scroll) page_scroll->Set_scroll(0);
        return;
    }
    pan_info->Set_active(false);
    pan_oglav->Set_active(true);
    data->Clear_area(*oglav_area);
    title->Set_text(Txt::wrd[text_help]);
    for (size_t i = 0; i < Txt::wiki_title.size(); ++i) {
        engine::Object& b = data->Inst_in_parent_return(oglav_but_template, *oglav_area);
        Wiki_button_proxy* p = b.Get_in_children<Wiki_button_proxy>();
        assert(p);
        p->Ini(int32_t(i));
    }
}

// A step past either end lands on the contents, and the number is kept. With twelve pages, +1 from
// page 11 gives 12, the contents, and -1 from there returns to page 11.
void Wiki_pan::Change(int32_t a) { Open(num_save + a); }

void Wiki_pan::Close() {
    wiki_pan->Set_active(false);
    if (Inter::S) Inter::S->Resume_for_pan();
    data->Play_touch();
}

void Wiki_button_proxy::Ini(int32_t _num) {
    num = _num;
    txt->Set_text(Txt::wiki_title[size_t(num)]);
    const auto& sprites = Data::S->wiki_sprites;
    if (im && size_t(num) < sprites.size()) im->Set_sprite(sprites[size_t(num)]);
}

void Wiki_button_proxy::Change() { Wiki_pan::S->Open(num); }

void Clue_text::On_enable() {
    engine::Text_label* label = object().text();
    if (!label || Txt::clue.empty()) return;
    // An empty hint table has returned above; here it would make the upper end -1.
    const int32_t i = engine::Sv().random->Range(0, int32_t(Txt::clue.size()) - 1);
    label->Set_text(Txt::clue[size_t(i)]);
}
