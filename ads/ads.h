#pragma once
// Adverts: the service started once per scene, one rewarded advert kept
// loaded and paid for by the button that asked for it, interstitials at
// shrinking intervals of play, and the reward buttons' ready state. They
// speak to the advertising service only through engine::Sv().ads.

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"
#include "engine/routine.h"
#include "text/names.h"

struct Save_main;

// Starts the advertising service when it is created.
class AdInitialize : public engine::Component {
public:
    void Awake() override;
};

// Reward types a button passes to RewAd::ShowAd.
struct Reward {
    enum : int32_t { Diamonds, Bonus, Skip_month };
};

class RewAd : public engine::Component, public engine::Published<RewAd> {
public:
    std::string RewardedUnitId;
    std::string test_id;
    int32_t type = 0;
    bool rewardedAd = false;   // the advert object: made when the first load starts
    // The figure that shows the diamonds in this scene (the menu's), rewritten
    // after a diamonds reward; the game scene refreshes its header instead.
    engine::Text_label* diamonds_txt = nullptr;

    static constexpr double load_delay_seconds = 2;   // scaled game time after start

    RewAd();
    ~RewAd() override;
    void Awake() override;        // publishes itself; test units when Data::test_ads
    void Start() override;        // the first load, a moment later
    void Update() override;       // a reward the service holds is paid on the main loop
    void On_disable() override;   // a reward earned as the scene ends is paid before it goes

    void ShowAd(int32_t type);   // remembers the type; shows only a loaded advert
    bool Is_Load() const;
    void HandleUserEarnedReward();

private:
    engine::Routine Load_later();
    bool leaving_ = false;
};

class InterAd : public engine::Component, public engine::Published<InterAd> {
public:
    bool interstitialAd = false;   // the advert object: made when the component becomes active
    std::string interstitialUnitId;
    std::string test_id;

    static constexpr double minute_seconds = 60;   // real time, whatever the time scale
    static constexpr int32_t floor_minutes = 15;

    InterAd();
    ~InterAd() override;
    void On_enable() override;
    void On_disable() override;
    void Start() override;

    void LoadAd();
    void ShowAd();   // shows a loaded one; asks for the next in any case

private:
    engine::Routine Timer();
    Save_main* m_save = nullptr;
};

// On a button that starts a rewarded advert: disabled, with its loading
// indicator, while no advert is ready.
class Ads_but : public engine::Component {
public:
    engine::Button* but = nullptr;
    engine::Object* load = nullptr;   // the indicator, set by the layout
    // The button's caption, hidden while the indicator shows: a button that
    // takes no taps is drawn faded with all it holds, so the indicator alone
    // could not cover it.
    engine::Object* caption = nullptr;
    // Offered only while a run is in play (the one-month skip).
    bool needs_run = false;

    static constexpr double poll_seconds = 0.5;   // real time

    void On_enable() override;

private:
    engine::Routine Poll();
};
