/*
 * Connects the game's components to the advertising service behind Sv().ads. For a rewarded
 * advert, a caller names a reward type to RewAd::ShowAd, and once the service holds an earned
 * reward, Update takes it and pays it into the save. InterAd counts minutes of real time in the
 * save and shows an interstitial when the count reaches a target that shrinks. Ads_but polls RewAd
 * to switch a button between waiting and ready.
 */
#include "ads/ads.h"

#include "core/build_settings.h"
#include "core/data.h"
#include "core/to_int.h"
#include "core/vocabulary.h"
#include "engine/engine.h"

using engine::Sv;

// ---- AdInitialize ----

void AdInitialize::Awake() { Sv().ads->Initialize(); }

// ---- RewAd ----

RewAd::RewAd() : RewardedUnitId(Build_settings::rewarded_unit), test_id(Build_settings::rewarded_test_unit) {}

RewAd::~RewAd() {
    Unpublish();
}

void RewAd::Awake() {
    Publish();
    if (Data::test_ads) RewardedUnitId = test_id;
}

void RewAd::Start() { Start_routine(Load_later()); }

engine::Routine RewAd::Load_later() {
    co_await engine::Wait_seconds{load_delay_seconds};
    rewardedAd = true;
    Sv().ads->Load_rewarded(RewardedUnitId);
}

void RewAd::Update() {
    if (Sv().ads->Take_reward()) HandleUserEarnedReward();
}

void RewAd::On_disable() {
    // The tree is still whole here; what the player watched for is paid and
    // stored before the scene goes.
    leaving_ = true;
    if (Sv().ads->Take_reward()) HandleUserEarnedReward();
}

void RewAd::ShowAd(int32_t t) {
    type = t;
    if (Is_Load()) Sv().ads->Show_rewarded();
}

// False until Load_later has set rewardedAd, even if the service still holds an advert loaded
// before this scene.
bool RewAd::Is_Load() const { return rewardedAd && Sv().ads->Rewarded_loaded(); }

void RewAd::HandleUserEarnedReward() {
    Data* d = Data::S;
    if (d && d->m_save) switch (type) {
            case Reward::Diamonds:
                d->m_save->prem_val = Sat_add(d->m_save->prem_val, d->video_for_diam_priz);
                if (d->video_for_diam_win) d->video_for_diam_win->Set_active(false);
                if (diamonds_txt) diamonds_txt->Set_text(Data::Num(d->m_save->prem_val));
                d->Screens().Estate_changed();
                d->Save_data();
                break;
            case Reward::Bonus:
                // Only while the welcome-back window still offers it, so one
                // absence pays its bonus once.
                if (d->Screens().Bonus_on_offer()) {
                    d->X2_profit();
                    d->Save_data();
                }
                break;
            case Reward::Skip_month:
                // The scene is reloaded only when Skip_time returns true, and not while this one
                // is already ending.
                if (d->Skip_time(Ad_rules::skip_minutes) && !leaving_) engine::Engine::S->Load_scene("Game");
                break;
            default:
                break;
        }
    // The next advert is requested after any type, even one that paid nothing. A scene that is
    // ending leaves the request to the next RewAd's Start.
    if (!leaving_) Sv().ads->Load_rewarded(RewardedUnitId);
}

// ---- InterAd ----

InterAd::InterAd()
    : interstitialUnitId(Build_settings::interstitial_unit), test_id(Build_settings::interstitial_test_unit) {}

InterAd::~InterAd() {
    Unpublish();
}

void InterAd::On_enable() {
    Publish();
    if (Data::test_ads) interstitialUnitId = test_id;
    interstitialAd = true;
}

void InterAd::On_disable() {
    Unpublish();
}

void InterAd::Start() { Start_routine(Timer()); }

engine::Routine InterAd::Timer() {
    m_save = Data::S ? Data::S->m_save.get() : nullptr;
    LoadAd();
    // Without a save there is nowhere to count: the first advert has been requested, but this
    // timer shows none.
    if (!m_save) co_return;
    for (;;) {
        co_await engine::Wait_real_seconds{minute_seconds};
        m_save->ads_num = Sat_add(m_save->ads_num, 1);
        // A target of 16 shows an advert after 16 minutes and drops to 15; the next comes 15
        // minutes later, and the 14 that follows is raised back to 15.
        if (m_save->ads_num >= m_save->ads_target_num) {
            ShowAd();
            m_save->ads_target_num -= 1;
            m_save->ads_num = 0;
            if (m_save->ads_target_num < floor_minutes) m_save->ads_target_num = floor_minutes;
        }
    }
}

void InterAd::LoadAd() {
    if (interstitialAd) Sv().ads->Load_interstitial(interstitialUnitId);
}

void InterAd::ShowAd() {
    if (Sv().ads->Interstitial_loaded()) Sv().ads->Show_interstitial();
    LoadAd();
}

// ---- Ads_but ----

void Ads_but::On_enable() {
    but = object().button();
    Start_routine(Poll());
}

engine::Routine Ads_but::Poll() {
    for (;;) {
        const Data* d = Data::S;
        // A missing save counts as not on offer. On offer but not ready shows the indicator alone;
        // not on offer shows the caption alone; in both cases the button takes no taps.
        const bool offered = !needs_run || (d && d->save && !d->save->rez_done);
        const bool ready = offered && RewAd::S && RewAd::S->Is_Load();
        // Not on offer is not loading: the caption stays, on a faded button.
        if (load) load->Set_active(offered && !ready);
        if (caption) caption->Set_active(ready || !offered);
        if (but) but->Set_interactable(ready);
        co_await engine::Wait_real_seconds{poll_seconds};
    }
}
