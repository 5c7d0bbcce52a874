#pragma once
// The one colour palette of every screen: a merchant's ledger by lamplight.
// Panels in walnut and ink, light parchment text, gold for money and accents;
// the same hex values as the art (assets/README.md), so screens and pictures
// agree. The figures' own colours (white, green, red, yellow) are the game's
// fixed colour rules and must stay exactly these values.

#include <cstdint>

#include "core/vocabulary.h"
#include "engine/object.h"

namespace palette {

constexpr engine::Color Hex(uint32_t rgb, float alpha = 1) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            alpha};
}

// Grounds.
inline constexpr engine::Color ink = Hex(0x120d09);            // under everything
inline constexpr engine::Color ink2 = Hex(0x1c140e);           // shadows, sunken wells
inline constexpr engine::Color walnut_dark = Hex(0x2b1e15);    // panel fill
inline constexpr engine::Color walnut = Hex(0x3e2b1e);         // raised parts: rows, header
inline constexpr engine::Color walnut_light = Hex(0x5c4030);   // secondary buttons
// A button or row that can be the one chosen: the chosen one is tinted green
// (the figures' "good"), which keeps only this ground's green channel.
inline constexpr engine::Color choice = Hex(0x6b5c3e);
inline constexpr engine::Color leather = Hex(0x7a5638);
inline constexpr engine::Color rule = Hex(0x6b4e36);           // dividers
inline constexpr engine::Color backdrop = Hex(0x0a0705, 0.72f);   // dims what lies under a window
inline constexpr engine::Color scrim = Hex(0x120d09, 0.55f);      // darkens a picture under text

// Text.
inline constexpr engine::Color parchment = Hex(0xe9dcb8);       // light text on dark
inline constexpr engine::Color parchment_dim = Hex(0xc8b58a);   // labels, secondary text
inline constexpr engine::Color on_gold = Hex(0x1a110b);         // text on a gold button

// Accents.
inline constexpr engine::Color gold = Hex(0xd9a93e);   // money, primary buttons, frames
inline constexpr engine::Color gold_light = Hex(0xf3d27a);
inline constexpr engine::Color gold_dark = Hex(0x94702a);
inline constexpr engine::Color diamond = Hex(0x7fe0ee);
inline constexpr engine::Color iron = Hex(0xa7b0b8);
inline constexpr engine::Color workers = Hex(0x5b93c9);      // one accent per slave type
inline constexpr engine::Color gladiators = Hex(0xc9473c);
inline constexpr engine::Color pleasure = Hex(0xb65aa3);

// The figures' colour rules: neutral, good, bad, warning.
inline constexpr engine::Color white = colors::white;
inline constexpr engine::Color green = colors::green;
inline constexpr engine::Color red = colors::red;
inline constexpr engine::Color yellow = colors::yellow;

}  // namespace palette
