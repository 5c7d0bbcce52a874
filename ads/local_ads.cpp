/*
 * Simulates adverts by timing alone. A load request fills a slot that becomes ready after
 * load_seconds_; showing it uses up the request and starts a clock, and Tick turns a rewarded
 * advert watched to its end into a pending reward for Take_reward. Ad_card drives this: on_show
 * starts its Countdown, which redraws the card and calls Tick until nothing is showing. Until
 * Initialize has run, no slot counts as ready.
 */
#include "ads/local_ads.h"

#include <cmath>
#include <utility>

#include "ads/ads.h"
#include "engine/engine.h"
#include "text/txt.h"

namespace {
double Now() { return engine::Real_time_now(); }
constexpr double card_tick_seconds = 0.25;
}  // namespace

void Local_ads::Load_rewarded(const std::string& unit_id) {
    // Replaces the whole slot, so asking again while an advert is loading or ready starts the wait
    // afresh.
    rewarded_ = {unit_id, true, Now() + load_seconds_};
}

bool Local_ads::Ready(const Slot& s) const { return initialized_ && s.requested && Now() >= s.ready_at; }

bool Local_ads::Rewarded_loaded() const { return Ready(rewarded_); }

void Local_ads::Load_interstitial(const std::string& unit_id) {
    interstitial_ = {unit_id, true, Now() + load_seconds_};
}

bool Local_ads::Interstitial_loaded() const { return Ready(interstitial_); }

void Local_ads::Show(Slot& s, Kind k) {
    // One advert at a time: a refused call leaves the slot's request as it was.
    if (showing_ != Kind::none || !Ready(s)) return;
    showing_ = k;
    showing_unit_ = s.unit;
    shown_at_ = Now();
    s.requested = false;   // a shown advert is used up; the game asks for the next
    if (on_show) on_show();
}

void Local_ads::Show_rewarded() { Show(rewarded_, Kind::rewarded); }

void Local_ads::Show_interstitial() { Show(interstitial_, Kind::interstitial); }

// Reads and clears in one step, so a reward is handed to one caller only.
bool Local_ads::Take_reward() { return std::exchange(reward_, false); }

int Local_ads::Seconds_left() const {
    if (showing_ == Kind::none) return 0;
    const double total = showing_ == Kind::rewarded ? rewarded_seconds : interstitial_close_seconds;
    const double left = total - (Now() - shown_at_);
    // Rounded up, so 0 appears only when the time is over: 1.2 seconds into a rewarded advert, 3.8
    // remain and the card reads 4.
    return left <= 0 ? 0 : int(std::ceil(left));
}

bool Local_ads::Can_close() const {
    return showing_ == Kind::rewarded || (showing_ == Kind::interstitial && Seconds_left() == 0);
}

void Local_ads::Close() {
    if (Can_close()) showing_ = Kind::none;
}

void Local_ads::Tick() {
    if (showing_ == Kind::rewarded && Now() - shown_at_ >= rewarded_seconds) {
        showing_ = Kind::none;
        reward_ = true;
    }
}

// ---- Ad_card ----

Ad_card::~Ad_card() {
    // The callback captures this card, so it must not outlive it.
    if (ads_) ads_->on_show = nullptr;
    Unpublish();
}

void Ad_card::Awake() {
    Publish();
    ads_ = dynamic_cast<Local_ads*>(engine::Sv().ads);
    if (card) card->Set_active(false);
    if (!ads_) return;
    ads_->on_show = [this] { Start_routine(Countdown()); };
}

void Ad_card::Refresh() {
    // ads_ needs no check here: Countdown is started only by on_show, which Awake sets only when
    // the cast succeeded.
    const bool rewarded = ads_->Showing() == Local_ads::Kind::rewarded;
    const int left = ads_->Seconds_left();
    const int text = rewarded ? Own_text::card_rewarded : Own_text::card_interstitial;
    if (countdown && countdown->text()) {
        countdown->text()->Set_text(Txt::Fill_in(Txt::own[size_t(text)].View(), {std::to_string(left)}));
        countdown->Set_active(rewarded || left > 0);
    }
    if (close) close->Set_active(ads_->Can_close());
}

engine::Routine Ad_card::Countdown() {
    if (card) card->Set_active(true);
    while (ads_->Showing() != Local_ads::Kind::none) {
        Refresh();
        co_await engine::Wait_real_seconds{card_tick_seconds};
        ads_->Tick();
    }
    if (card) card->Set_active(false);
    // One more frame, so the reward is taken on the main loop at once
    // rather than at the next input or timer.
    co_await engine::Wait_next_frame{};
}

void Ad_card::Close() {
    if (!ads_) return;
    ads_->Close();
    // Hides the card at once instead of at Countdown's next tick. An interstitial that may not
    // close yet keeps it open.
    if (ads_->Showing() == Local_ads::Kind::none && card) card->Set_active(false);
}
