// Adverts and their rewards, on the real scenes with a scripted advertising
// service (and the desktop's stand-in where its card is the point).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ads.h"
#include "ads/local_ads.h"
#include "core/away.h"
#include "core/build_settings.h"
#include "core/data.h"
#include "core/time_text.h"
#include "core/vocabulary.h"
#include "shell/inter.h"
#include "support/headless.h"
#include "support/resolve.h"
#include "text/txt.h"

namespace {

// A scene whose components have started, as after its first frame.
void Open(Headless& h, const std::string& scene) {
    h.Load(scene);
    h.engine->Frame(0);
}

// Time passes with the game open, in steps a window would take.
void Pass(Headless& h, double seconds, double step = 0.25) {
    // The small tolerance absorbs rounding in the summed steps: ten steps of 0.1 add up to just
    // under 1.0, which would otherwise run an eleventh frame. A length that is no multiple of the
    // step is rounded up to a whole frame.
    for (double t = 0; t < seconds - 1e-9; t += step) h.engine->Frame(step);
}

const std::string x2_button = "Windows/Start_win/panel/x2/watch";
const std::string skip_button = "Windows/Start_win/panel/skip/watch";
const std::string diamonds_button = "Prompts/Free_diamonds/panel/watch";

}  // namespace

// Gaps run 40, 39, 38 and so on down to 15, so the 26th advert comes at minute 715, the sum of 40
// to 15. The 85 minutes left of the 800 hold five more at 15 apart, which is 31 in all and enough
// to see the floor hold.
TEST(InterAd, intervals_shrink_from_40_to_a_floor_of_15) {
    Headless h;
    Open(h, "Game");
    ASSERT_EQ(Data::S->m_save->ads_target_num, 40);
    std::vector<int> shown_at;   // minutes of play
    for (int minute = 1; minute <= 800; ++minute) {
        const int before = h.ads.interstitials_shown;
        // One frame is a whole minute of play, so the loop's index can serve as the time of each
        // advert.
        h.engine->Frame(InterAd::minute_seconds);
        if (h.ads.interstitials_shown > before) shown_at.push_back(minute);
    }
    ASSERT_GE(shown_at.size(), 28u);
    EXPECT_EQ(shown_at[0], 40) << "the first after 40 minutes of play";
    // Index i is advert i + 1: i = 1 expects a gap of 39, i = 25 expects 15.
    for (size_t i = 1; i < 26; ++i) EXPECT_EQ(shown_at[i] - shown_at[i - 1], 40 - int(i)) << "interstitial " << i + 1;
    EXPECT_EQ(shown_at[25] - shown_at[24], 15) << "the 26th comes 15 minutes after the 25th";
    for (size_t i = 26; i < shown_at.size(); ++i) EXPECT_EQ(shown_at[i] - shown_at[i - 1], 15) << "interstitial " << i + 1;
    EXPECT_EQ(Data::S->m_save->ads_target_num, 15);
}

// An advert is due when the minute about to pass brings ads_num up to the target. The rows cover
// due and loaded at the floor, due but not loaded above the floor (40 still drops to 39), due but
// not loaded at the floor, and not yet due (3 becomes 4, target 20 untouched).
TEST(InterAd, counters_reset_whether_or_not_an_advert_was_loaded) {
    struct Case {
        bool loaded;
        int32_t target, num;
        int shown;
        int32_t target_after;
    };
    for (Case c : {Case{true, 15, 14, 1, 15}, {false, 40, 39, 0, 39}, {false, 15, 14, 0, 15}, {true, 20, 3, 0, 20}}) {
        Headless h;
        // Set before the scene opens, because the scene asks for its first interstitial as it
        // starts.
        h.ads.load_at_once = c.loaded;
        Open(h, "Game");
        Save_main& m = *Data::S->m_save;
        m.ads_target_num = c.target;
        m.ads_num = c.num;
        // Counted after the start, so that the request made there is not taken for the one that
        // follows a due advert.
        const size_t loads = h.ads.interstitial_units.size();
        h.engine->Frame(InterAd::minute_seconds);
        EXPECT_EQ(h.ads.interstitials_shown, c.shown) << "loaded " << c.loaded << ", target " << c.target;
        EXPECT_EQ(m.ads_target_num, c.target_after);
        // A due advert puts the counter back to 0 even when nothing could be shown; otherwise the
        // minute is simply added.
        EXPECT_EQ(m.ads_num, c.shown || c.num + 1 >= c.target ? 0 : c.num + 1);
        if (c.num + 1 >= c.target) {
            EXPECT_EQ(h.ads.interstitial_units.size(), loads + 1) << "the next one is asked for";
        }
    }
}

// Follows one viewing from the closed window to the stored balance: the tap opens the window, the
// button wakes once an advert is loaded, and the frame after Earn pays, closes the window and
// commits.
TEST(RewAd, diamonds_reward_adds_the_configured_amount_closes_the_window_and_is_stored) {
    Headless h;
    Open(h, "Main");
    Data& d = *Data::S;
    ASSERT_EQ(d.video_for_diam_priz, Ad_rules::video_for_diam_priz);
    const int32_t before = d.m_save->prem_val;
    ASSERT_TRUE(h.Tap("Canvas/Top/Diamonds")) << "the diamonds figure opens the window";
    ASSERT_TRUE(d.video_for_diam_win->Active_self());
    EXPECT_FALSE(h.At(diamonds_button).button()->Interactable()) << "no advert before the delayed load";
    EXPECT_TRUE(h.At(diamonds_button + "/load").Active_self());
    EXPECT_FALSE(h.At(diamonds_button + "/caption").Active_self()) << "\"Loading\" reads alone";
    // Two waits add up here: the delay before the advert is asked for, then up to one polling
    // interval until the button notices it.
    Pass(h, RewAd::load_delay_seconds + Ads_but::poll_seconds);
    ASSERT_TRUE(h.At(diamonds_button).button()->Interactable());
    EXPECT_FALSE(h.At(diamonds_button + "/load").Active_self());
    EXPECT_TRUE(h.At(diamonds_button + "/caption").Active_self());
    ASSERT_TRUE(h.Tap(diamonds_button));
    EXPECT_EQ(h.ads.rewarded_shown, 1);
    // Earning alone changes no balance; the reward is taken up by the next frame, hence the
    // Frame(0) before the checks.
    h.ads.Earn();
    h.engine->Frame(0);
    EXPECT_EQ(d.m_save->prem_val, before + Ad_rules::video_for_diam_priz);
    EXPECT_FALSE(d.video_for_diam_win->Active_self());
    EXPECT_EQ(h.At("Canvas/Top/Diamonds/value").text()->Text(), Data::Num(before + Ad_rules::video_for_diam_priz));
    // Read from the committed map and not through Get_string, which would also show a write that
    // is still held. A value of another type becomes an empty string, so the search below fails
    // with its message instead of std::get throwing.
    const std::string stored = h.prefs.committed.at(Keys::save_main).index() == 1
                                   ? std::get<std::string>(h.prefs.committed.at(Keys::save_main))
                                   : std::string();
    EXPECT_NE(stored.find("\"prem_val\":" + std::to_string(before + Ad_rules::video_for_diam_priz)), std::string::npos)
        << "stored at once: " << stored;
    // One request came from the delayed load, the second from the reward.
    EXPECT_EQ(h.ads.rewarded_units.size(), 2u) << "the next advert is loaded after a reward";
    h.engine->Frame(0);
    EXPECT_EQ(d.m_save->prem_val, before + Ad_rules::video_for_diam_priz) << "one viewing pays once";
}

// Compares the layout with and without the bonus row. When the row goes, the skip offer must move
// up to where the bonus stood and the panel must end sooner by as much, so both distances are
// measured against the first layout.
TEST(RewAd, without_the_bonus_the_skip_offer_takes_its_place_and_the_window_shrinks) {
    Headless h;
    Open(h, "Game");
    Inter& in = *Data::S->inter;
    const std::string panel = "Windows/Start_win/panel";
    // Heights on a 1080 by 1920 canvas with y growing downward: from the table's bottom to the
    // skip row's top, and from the skip row's bottom to the panel's.
    struct Fit { float gap_above_skip, margin_below_skip; };
    auto fit = [&] {
        const Box p = Resolve(h.At(panel), 1080, 1920), table = Resolve(h.At(panel + "/away"), 1080, 1920);
        const Box skip = Resolve(h.At(panel + "/skip"), 1080, 1920);
        return Fit{skip.y - (table.y + table.h), (p.y + p.h) - (skip.y + skip.h)};
    };
    in.Welcome_back(1, 1000, Away_report{});
    ASSERT_TRUE(h.Shown(x2_button));
    const Box table = Resolve(h.At(panel + "/away"), 1080, 1920), x2 = Resolve(h.At(panel + "/x2"), 1080, 1920);
    const float gap_above_bonus = x2.y - (table.y + table.h);
    const Fit with = fit();
    // A loss in place of a profit leaves nothing to add a bonus to, so the x2 row is hidden.
    in.Welcome_back(1, -1000, Away_report{});
    ASSERT_FALSE(h.Shown(x2_button));
    const Fit without = fit();
    EXPECT_NEAR(without.gap_above_skip, gap_above_bonus, 0.5f) << "no empty band where the bonus was";
    EXPECT_NEAR(without.margin_below_skip, with.margin_below_skip, 0.5f) << "the window ends as far below its last button";
    in.Welcome_back(1, 1000, Away_report{});
    // Going back to a profit checks that the shift is undone and does not add up over repeated
    // openings.
    EXPECT_NEAR(fit().gap_above_skip, with.gap_above_skip, 0.5f) << "the bonus's place comes back with it";
}

TEST(RewAd, bonus_reward_pays_once) {
    Headless h;
    Open(h, "Game");
    Data& d = *Data::S;
    // The profit, the window and the offer are set by hand, so no real absence has to be played
    // out first.
    d.profit_money = 1000;
    d.inter->start_win->Set_active(true);
    d.inter->start_win_x2_obj->Set_active(true);
    const int32_t money = d.save->money;
    Pass(h, RewAd::load_delay_seconds + Ads_but::poll_seconds);
    ASSERT_TRUE(h.Tap(x2_button));
    h.ads.Earn();
    h.engine->Frame(0);
    // The bonus is half of the profit: 1000 gives 500.
    EXPECT_EQ(d.save->money, money + 500);
    EXPECT_FALSE(d.inter->start_win_x2_obj->Active_self());
    // A second reward of the same type (the button is gone) pays nothing.
    RewAd::S->ShowAd(Reward::Bonus);
    h.ads.Earn();
    h.engine->Frame(0);
    EXPECT_EQ(d.save->money, money + 500);
}

// The reward takes effect through a reload of the same scene, so the reload and the month gained
// are checked one after the other.
TEST(RewAd, skip_reward_reloads_the_game_one_month_on) {
    Headless h;
    Open(h, "Game");
    const int32_t minutes = Data::S->save->time_minutes;
    Data::S->inter->start_win->Set_active(true);
    Pass(h, RewAd::load_delay_seconds + Ads_but::poll_seconds);
    ASSERT_TRUE(h.Tap(skip_button));
    h.ads.Earn();
    // A marker under the root: the scene's name is "Game" before and after, so only the marker's
    // disappearance shows that the tree was rebuilt.
    h.engine->Root()->Add_child("old_scene");
    h.engine->Frame(0);
    ASSERT_EQ(h.engine->Root()->Find("old_scene"), nullptr) << "the game scene was loaded again";
    EXPECT_EQ(h.engine->Scene_name(), "Game");
    // The reloaded scene needs a first frame of its own before its clock can be compared.
    h.engine->Frame(0);
    EXPECT_EQ(Data::S->save->time_minutes, minutes + Clock::minutes_per_month);
}

TEST(RewAd, skip_is_not_offered_once_the_run_has_a_result) {
    Headless h;
    Open(h, "Game");
    Data::S->inter->start_win->Set_active(true);
    // Set before the wait, so the button has a loaded advert and is held back by the result alone.
    Data::S->save->rez_done = true;
    Pass(h, RewAd::load_delay_seconds + Ads_but::poll_seconds);
    EXPECT_FALSE(h.At(skip_button).button()->Interactable());
    // Shown as what it is, faded, not as an advert forever loading.
    EXPECT_TRUE(h.At(skip_button + "/caption").Active_in_tree());
    EXPECT_FALSE(h.At(skip_button + "/load").Active_self());
    // Calling ShowAd directly goes round the disabled button, to check that the reward itself is
    // refused too: last_time stays as it was and no reload is asked for.
    const std::string last = Data::S->save->last_time;
    RewAd::S->ShowAd(Reward::Skip_month);
    h.ads.Earn();
    h.engine->Frame(0);
    EXPECT_EQ(Data::S->save->last_time, last);
    EXPECT_FALSE(h.engine->Scene_load_pending());
}

// A player may leave between earning and the next frame; the reward must not be lost with the
// scene.
TEST(RewAd, a_reward_earned_as_the_scene_ends_is_paid) {
    Headless h;
    Open(h, "Main");
    const int32_t before = Data::S->m_save->prem_val;
    // No polling interval is added, because ShowAd is called directly and not through the button.
    Pass(h, RewAd::load_delay_seconds);
    RewAd::S->ShowAd(Reward::Diamonds);
    h.ads.Earn();
    h.Load("Main");   // leaves before any frame took the reward
    // Looked up again through Data::S, since the load has replaced the scene that was there
    // before.
    EXPECT_EQ(Data::S->m_save->prem_val, before + Ad_rules::video_for_diam_priz);
}

// The scripted service is switched by hand in both directions, and the button has to follow each
// change within one polling interval.
TEST(Ads_but, follows_the_advert_within_half_a_second) {
    Headless h;
    h.ads.load_at_once = false;
    Open(h, "Main");
    h.Tap("Canvas/Top/Diamonds");
    // A second past the delay the request has long been made, so the button is waiting for the
    // advert and no longer for the request.
    Pass(h, RewAd::load_delay_seconds + 1);
    EXPECT_FALSE(h.At(diamonds_button).button()->Interactable());
    EXPECT_TRUE(h.At(diamonds_button + "/load").Active_self());
    h.ads.rewarded_loaded = true;
    Pass(h, Ads_but::poll_seconds, 0.1);
    EXPECT_TRUE(h.At(diamonds_button).button()->Interactable());
    EXPECT_FALSE(h.At(diamonds_button + "/load").Active_self());
    h.ads.rewarded_loaded = false;
    Pass(h, Ads_but::poll_seconds, 0.1);
    EXPECT_FALSE(h.At(diamonds_button).button()->Interactable());
}

// Each case needs both scenes in this order: opening the menu overwrites the switch, so the test
// value goes in after it, and the game scene then picks its units by that value.
TEST(Ads, test_switch_picks_the_test_units) {
    struct Case {
        bool test;
        std::string rewarded, interstitial;
    };
    for (const Case& c : {Case{false, Build_settings::rewarded_unit, Build_settings::interstitial_unit},
                          Case{true, Build_settings::rewarded_test_unit, Build_settings::interstitial_test_unit}}) {
        Headless h;
        Open(h, "Main");
        Data::test_ads = c.test;   // as the menu copies its testing_ads
        Open(h, "Game");
        Pass(h, RewAd::load_delay_seconds);
        ASSERT_FALSE(h.ads.rewarded_units.empty());
        EXPECT_EQ(h.ads.rewarded_units.back(), c.rewarded);
        EXPECT_EQ(h.ads.interstitial_units.back(), c.interstitial);
        // One start for the menu and one for the game.
        EXPECT_EQ(h.ads.initialized, 2) << "each scene starts the service";
        // The switch is static and outlives this Headless, so it is put back for whatever runs
        // next.
        Data::test_ads = false;
    }
    Headless h;
    // Starts from true so that the menu's own value, false, is seen to replace it.
    Data::test_ads = true;
    Open(h, "Main");
    EXPECT_FALSE(Data::test_ads) << "the menu copies its own switch";
}

// ---- The desktop's stand-in ----

struct Local_game {
    // Declared first so it outlives the engine, which still calls it while
    // its scene is destroyed.
    Local_ads local{1.0};
    Headless h;
    Local_game() {
        // Headless has already booted on the scripted service in its constructor; the new pointer
        // takes effect only with a second Boot.
        h.ads_service = &local;
        h.Boot();
        Open(h, "Game");
        // With 1000 of profit, a finished bonus advert pays 500.
        Data::S->profit_money = 1000;
        Data::S->inter->start_win->Set_active(true);
        Data::S->inter->start_win_x2_obj->Set_active(true);
    }
    // Looked up on each call and found even while hidden, so a test can ask whether the card is
    // active before it has been shown.
    engine::Object& Card() { return h.At("Advert/card"); }
    std::string Countdown() { return h.At("Advert/card/panel/countdown").text()->Text(); }
};

// Loading takes one second after the request, and the rewarded card runs for five. The card closes
// by itself at the end and the bonus is paid without another tap.
TEST(Local_ads, loading_takes_its_time_then_the_card_counts_down_and_pays) {
    Local_game g;
    Headless& h = g.h;
    const int32_t money = Data::S->save->money;
    EXPECT_FALSE(g.Card().Active_self());
    // Half a second into a load of one second.
    Pass(h, RewAd::load_delay_seconds + 0.5);
    EXPECT_FALSE(h.At(x2_button).button()->Interactable()) << "still loading";
    Pass(h, 1.0);
    ASSERT_TRUE(h.At(x2_button).button()->Interactable());
    ASSERT_TRUE(h.Tap(x2_button));
    EXPECT_TRUE(g.Card().Active_in_tree());
    // Tap runs a frame of zero length, so the countdown still stands at its full five.
    EXPECT_EQ(g.Countdown(), Txt::Fill_in(Txt::own[Own_text::card_rewarded].View(), {"5"}));
    EXPECT_EQ(h.At("Advert/card/panel/title").text()->Text(), Txt::own[Own_text::card_title].Str());
    Pass(h, 4.0);
    EXPECT_EQ(Data::S->save->money, money) << "no reward before the end";
    // Brings the card to 5.25 seconds, one frame of 0.25 past its end.
    Pass(h, 1.25);
    EXPECT_FALSE(g.Card().Active_self());
    EXPECT_EQ(Data::S->save->money, money + 500);
}

// Closing the card two seconds into its five forfeits the reward, and no replacement is requested
// in this scene: the button goes back to its loading look until another scene starts.
TEST(Local_ads, a_rewarded_advert_closed_early_pays_nothing_and_stays_unavailable) {
    Local_game g;
    Headless& h = g.h;
    const int32_t money = Data::S->save->money;
    // One second for the load and half a second for the button to notice.
    Pass(h, RewAd::load_delay_seconds + 1.5);
    ASSERT_TRUE(h.Tap(x2_button));
    Pass(h, 2.0);
    ASSERT_TRUE(h.Tap("Advert/card/panel/close"));
    EXPECT_FALSE(g.Card().Active_self());
    // Far longer than a load takes, so a replacement would show up if one had been asked for.
    Pass(h, 30);
    EXPECT_EQ(Data::S->save->money, money);
    EXPECT_FALSE(RewAd::S->Is_Load());
    EXPECT_FALSE(h.At(x2_button).button()->Interactable());
    EXPECT_TRUE(h.At(x2_button + "/load").Active_self());
    // The next scene loads one again.
    Open(h, "Game");
    // Opening the scene again rebuilt its objects, so the window and the offer have to be shown
    // again.
    Data::S->inter->start_win->Set_active(true);
    Data::S->inter->start_win_x2_obj->Set_active(true);
    Pass(h, RewAd::load_delay_seconds + 1.5);
    EXPECT_TRUE(h.At(x2_button).button()->Interactable());
}

// The close button appears after three seconds: a tap at 2.0 is refused, one at 3.25 is taken.
TEST(Local_ads, an_interstitial_can_be_closed_after_three_seconds) {
    Local_game g;
    Headless& h = g.h;
    Pass(h, 1.0);   // the interstitial asked for at start has loaded
    InterAd::S->ShowAd();
    ASSERT_TRUE(g.Card().Active_in_tree());
    EXPECT_EQ(g.Countdown(), Txt::Fill_in(Txt::own[Own_text::card_interstitial].View(), {"3"}));
    EXPECT_FALSE(h.At("Advert/card/panel/close").Active_self());
    Pass(h, 2.0);
    // Tap returns false for a button that is not active in the tree, without running a frame.
    EXPECT_FALSE(h.Tap("Advert/card/panel/close"));
    Pass(h, 1.25);
    ASSERT_TRUE(h.Tap("Advert/card/panel/close"));
    EXPECT_FALSE(g.Card().Active_self());
    // Asks the service itself, so a reward left waiting would be noticed even though nothing has
    // been paid.
    EXPECT_FALSE(g.local.Take_reward()) << "an interstitial pays nothing";
}
