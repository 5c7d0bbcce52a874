#pragma once
// The components that fill a fixed caption from a text table when it wakes
// and adjust its font for the languages with wide glyphs ("jp", "ch").
// Each acts once; changing the language reloads the scene, so every caption
// is filled again in the new language. An index outside its table is a
// layout error: the caption keeps the text it was laid out with.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

// Length in UTF-16 code units: one per character, two for a character beyond
// the basic plane (a four-byte UTF-8 sequence).
size_t Utf16_length(std::string_view s);

// True while the stored language is one of those with wide glyphs.
bool Wide_glyph_language();

// Longer captions than this get a fixed size in the wide-glyph languages.
inline constexpr size_t wide_caption_limit = 20;
inline constexpr int32_t wide_font_size = 40;

class Localizate_plus : public engine::Component {
public:
    explicit Localizate_plus(int32_t id = 0) : text_id(id) {}
    int32_t text_id = 0;                  // the entry of loc_plus
    engine::Text_label* txt = nullptr;    // found when it wakes
    void Awake() override;
};

class Localize_base : public engine::Component {
public:
    explicit Localize_base(int32_t id = 0) : text_id(id) {}
    int32_t text_id = 0;                  // the entry of base_loc
    engine::Text_label* txt = nullptr;
    void Awake() override;
};

class Font_fix : public engine::Component {
public:
    explicit Font_fix(int32_t s = 0) : size(s) {}
    engine::Text_label* txt = nullptr;
    int32_t size = 0;   // 0 means wide_font_size
    void Awake() override;
};
