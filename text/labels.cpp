/*
 * Puts table texts into labels as their objects wake. Awake finds the label on the component's own
 * object, and the shared Fill gives it the entry numbered text_id; a long caption in a wide-glyph
 * language then loses best fit for a fixed size. The tables must be built first, since an empty
 * table leaves the caption unchanged.
 */
#include "text/labels.h"

#include <string>

#include "text/counts.h"
#include "engine/engine.h"
#include "text/txt.h"

size_t Utf16_length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) == 0x80) continue;   // continuation byte
        // Lead bytes from 0xF0 on start four-byte sequences: the bytes F0 9F 98 80 count 2 + 0 + 0
        // + 0 = 2.
        n += (c >= 0xF0) ? 2 : 1;
    }
    return n;
}

bool Wide_glyph_language() {
    const std::string land = engine::Sv().prefs->Get_string(language_key);
    return land == "jp" || land == "ch";
}

namespace {

void Fill(engine::Text_label*& txt, engine::Object& o, const Txt_table& table, int32_t id) {
    txt = o.text();
    if (!txt) return;
    if (id < 0 || size_t(id) >= table.size()) return;
    txt->Set_text(table[size_t(id)].Str());
    if (Wide_glyph_language() && Utf16_length(txt->Text()) > wide_caption_limit) {
        txt->Set_best_fit(false);
        txt->Set_font_size(wide_font_size);
    }
}

}  // namespace

void Localizate_plus::Awake() { Fill(txt, object(), Txt::loc_plus, text_id); }

void Localize_base::Awake() { Fill(txt, object(), Txt::base_loc, text_id); }

void Font_fix::Awake() {
    txt = object().text();
    // Without a label there is nothing to size.
    if (!txt || !Wide_glyph_language()) return;
    txt->Set_best_fit(false);
    if (size == 0) size = wide_font_size;
    txt->Set_font_size(size);
}
