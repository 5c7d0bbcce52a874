#pragma once
// The game screen's header: money, guards, rebels, the date, the month's
// balance and the slaves, each with its colour rule; the background picture;
// the way back to the menu; the welcome-back window. It is the controller's
// Outcome_view: it shows what the months, the rebellion and the result report
// and is the header's one writer. One per game scene; Inter::S is null outside it.

#include <array>

#include "core/outcomes.h"
#include "core/vocabulary.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"

class Data;
struct Save;
struct Away_report;
class Bunt_win;
class Rez_win_proxy;

class Inter : public engine::Component, public Outcome_view, public engine::Published<Inter> {
public:
    Data* data = nullptr;
    Save* save = nullptr;
    engine::Text_label* money_txt = nullptr;
    engine::Text_label* secur_txt = nullptr;
    engine::Text_label* bunt_txt = nullptr;
    engine::Text_label* time_txt = nullptr;   // the date the clock reports
    engine::Text_label* profit_txt = nullptr;
    engine::Text_label* slaves_all_txt = nullptr;
    // How far the run is towards its goal: the Tyrant's money against the
    // target, the Liberator's progress against the bar's end, and a bar
    // whose fill is that share.
    engine::Text_label* goal_caption_txt = nullptr;
    engine::Text_label* goal_txt = nullptr;
    engine::Object* goal_fill = nullptr;
    engine::Image* fon_im = nullptr;
    engine::Object* start_win = nullptr;
    engine::Object* start_win_x2_obj = nullptr;
    // The window's two layouts: with the bonus offer, and without it, where
    // the skip offer moves up into its place and the window shrinks to match.
    struct Start_win_fit {
        engine::Object* panel = nullptr;
        engine::Object* skip = nullptr;
        engine::Rect panel_with, panel_without, skip_with, skip_without;
    } start_win_fit;
    engine::Text_label* start_win_profit = nullptr;
    engine::Text_label* start_win_time_game = nullptr;
    engine::Text_label* start_win_time_real = nullptr;
    // The welcome-back window's table of the period: a figure before and after
    // per line; the period's totals and the rebellion fill the after cell only.
    enum Away_line : int { money, workers, gladiators, pleasure, guards, progress, escapes, promotions,
                           months_in_debt, rebellion, away_line_count };
    static_assert(pleasure - workers + 1 == slave_type_count);
    struct Away_cells {
        engine::Text_label* before = nullptr;
        engine::Text_label* after = nullptr;
    };
    std::array<Away_cells, away_line_count> away_cells{};
    Bunt_win* bunt_win = nullptr;
    Rez_win_proxy* rez_win = nullptr;

    ~Inter() override;
    void Awake() override;   // publishes itself; takes the controller and the run
    void Start() override;   // the background picture, then the figures

    void Up_main_screen();   // rewrites the five figures (not the date), the goal's and the tiles'
    void Up_goal();          // the goal's figure and bar
    void Menu();             // stores the records, then opens "Main"
    // Hooks the windows and panels call; the game always runs at time scale 1.
    void Speed(int a);
    void Stop_for_pan();
    void Resume_for_pan();   // as Up_main_screen
    void Close_start_win();  // the welcome-back window's close button
    void Show_away(const Away_report& r);   // fills the window's table of the period

    // ---- What the controller reports ----
    void Date(int32_t game_minutes) override;
    void Income() override;   // the money sound
    void Fight(const Fight_outcome& f) override;
    void Debt_warning(int32_t months_left) override;
    void Result(const Run_result& r) override;
    void Welcome_back(int32_t months, int32_t profit, const Away_report& r) override;
    void Bonus_paid(int32_t profit_shown, const Away_report& r) override;
    bool Bonus_on_offer() const override;
    void Estate_changed() override;   // as Up_main_screen

private:
    void Offer_bonus(bool on);   // shows or hides the bonus offer, closing its gap
};
