#pragma once
// The adverts, the prompts, the share and the developer shortcuts in a
// scene: each scene's builder makes one call at its end.

class Data;
namespace engine {
class Object;
}

namespace scenes {

// The menu: the free-diamonds window (opened from the diamonds figure), the
// review, share and install prompts with the button that reopens the review,
// the share, and the stand-in advert card.
void Lay_out_ads_main(engine::Object& root, Data& d);
// The game: the welcome-back window's bonus and skip buttons, interstitials,
// the developer shortcuts' Cheats, and the stand-in advert card.
void Lay_out_ads_game(engine::Object& root, Data& d);

}  // namespace scenes
