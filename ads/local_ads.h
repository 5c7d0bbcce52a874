#pragma once
// The desktop's advertising service: no network, a card of the game's own
// that says it stands in for an advert. A load takes a short while, so the
// reward buttons' waiting state is real; a rewarded card counts down and then
// pays, an interstitial can be closed after a few seconds. Times are the
// engine's real time, so tests and the console drive it with frames.
//
// Ad_card is the card itself, one per scene; the layout builds its objects.

#include <functional>
#include <string>

#include "core/build_settings.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"
#include "engine/routine.h"
#include "engine/services.h"

class Local_ads : public engine::Ads {
public:
    enum class Kind { none, rewarded, interstitial };
    static constexpr double rewarded_seconds = 5;        // watched to the end: the reward
    static constexpr double interstitial_close_seconds = 3;

    explicit Local_ads(double load_seconds = Build_settings::local_ad_load_seconds) : load_seconds_(load_seconds) {}

    void Initialize() override { initialized_ = true; }
    void Load_rewarded(const std::string& unit_id) override;
    bool Rewarded_loaded() const override;
    void Show_rewarded() override;
    bool Take_reward() override;
    void Load_interstitial(const std::string& unit_id) override;
    bool Interstitial_loaded() const override;
    void Show_interstitial() override;
    bool Enabled() const override { return true; }

    // ---- The card's side ----
    Kind Showing() const { return showing_; }
    const std::string& Showing_unit() const { return showing_unit_; }
    // Whole seconds still to count: until the reward, or until it may close.
    int Seconds_left() const;
    bool Can_close() const;   // a rewarded advert always (closing early forfeits it)
    void Close();             // the card's close button
    // Ends a rewarded advert whose time is up, earning its reward.
    void Tick();
    // Told when an advert starts showing (the scene's card opens).
    std::function<void()> on_show;

private:
    struct Slot {
        std::string unit;
        bool requested = false;
        double ready_at = 0;
    };
    bool Ready(const Slot& s) const;
    void Show(Slot& s, Kind k);
    double load_seconds_;
    bool initialized_ = false;
    Slot rewarded_, interstitial_;
    Kind showing_ = Kind::none;
    std::string showing_unit_;
    double shown_at_ = 0;
    bool reward_ = false;
};

// The card on its own top layer: shown while the service shows an advert.
class Ad_card : public engine::Component, public engine::Published<Ad_card> {
public:
    engine::Object* card = nullptr;
    engine::Object* countdown = nullptr;   // its label counts the seconds down
    engine::Object* close = nullptr;

    ~Ad_card() override;
    void Awake() override;   // listens to the local service, if that is the one in use
    void Close();            // the close button

private:
    engine::Routine Countdown();
    void Refresh();
    Local_ads* ads_ = nullptr;
};
