#pragma once
// The scene controller: one per scene, created before anything else reads the
// game state. It owns the records and the count grids while its scene lives;
// panels reach them through Data::S, formulas through Frm.
//
// Its operations live in the folders of the subsystems that own them:
// core/ (creation, records, tables), sim/ (the clock, the months, the
// rebellion, the result: they tell `view` what happened), shell/ (number
// texts, windows, sounds) and panels/ (the first-run guidance).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/away.h"
#include "core/grid.h"
#include "core/outcomes.h"
#include "core/save.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"
#include "engine/routine.h"
#include "engine/services.h"

class Inter;

class Data : public engine::Component, public engine::Published<Data> {
public:
    // ---- Fields (bound by the scene builder or filled at creation) ----
    std::unique_ptr<Save> save;            // the run; none in the menu scene
    std::unique_ptr<Save_main> m_save;     // the player record
    Inter* inter = nullptr;                // the game screen header; none in the menu
    int32_t scene_num = 0;                 // 0 menu, 1 game
    engine::Object* canvas_for_inst = nullptr;
    engine::Template char_template;
    engine::Template info_win_template, info_win_long_template;
    engine::Template dialog_win_template;
    std::vector<engine::Object*> canvases;
    engine::Sound_source* sound_inter = nullptr;
    engine::Sound_source* music = nullptr;   // the source on the controller's object
    std::vector<std::string> tracks;
    std::vector<std::string> wave_touch, wave_error, wave_build, wave_money, wave_bunt;
    engine::Color col_deact{0.45f, 0.45f, 0.45f, 1};
    engine::Color col_orange{1, 0.6f, 0.1f, 1};
    Grid slave_quan, slave_to_build, slave_price, employ_to_ent;
    int32_t start_money = 0;
    int32_t profit_money = 0;
    float start_liber_global = 0, start_tax = 0;
    Grid build_char, build_eff, slave_price_base, ent_eff;
    std::vector<float> slave_type_agressive, employ_price_base, tech_step;
    std::vector<int32_t> ent_profit, exp_to_update, mods_price;
    std::vector<std::string> slave_pic_sprites, slave_icon_sprites, biz_sprites, ent_sprites,
        tech_char_sprites, diff_sprites, wiki_sprites, fon_sprites;
    static int32_t diff_num, target;
    static std::optional<std::vector<bool>> mods;
    bool testing_ads = false;
    static bool test_ads;

    // What the simulation tells the screens; bound by the game scene (none:
    // nothing is shown). Screens() is it, or a listener that shows nothing.
    Outcome_view* view = nullptr;
    Outcome_view& Screens();
    // Run every frame before anything else: the developer shortcuts, which
    // the scene attaches.
    void (*each_frame)() = nullptr;

    // ---- Adverts and shortcuts (ads/, dev/) ----
    int32_t video_for_diam_priz = 0;              // diamonds for one watched advert
    engine::Object* video_for_diam_win = nullptr;  // the free-diamonds window; none in the game scene

    // ---- Lifecycle ----
    Data();
    ~Data() override;
    void Awake() override;              // the creation sequence
    void Start() override;              // scene start (game scene: the clock)
    void Update() override;             // every frame
    void On_pause(bool paused) override;
    void On_focus(bool focused) override;
    void On_quit() override;

    // ---- Balance tables ----
    void Ini_numbers();
    static std::vector<int32_t> Char_massiv(const Grid& massiv, int index);
    static std::vector<int32_t> Char_massiv(const Grid3& massiv, int index_1, int index_2);
    static std::vector<int32_t> Massiv_factor(const std::vector<int32_t>& massiv, float factor);
    static Grid Massiv_factor(const Grid& massiv, float factor);
    static Grid3 Massiv_factor(const Grid3& massiv, float factor);
    static std::vector<float> Massiv_factor(const std::vector<float>& massiv, float factor);
    static Gridf Massiv_factor(const Gridf& massiv, float factor);
    static Grid3f Massiv_factor(const Grid3f& massiv, float factor);

    // ---- Records ----
    void New_main_save();
    void Load_data_main();
    void New_game();
    void Load_data_game();
    // Stores both records and the grids in one commit. The store keeps only
    // what differs from what it holds, so a call with nothing changed commits
    // nothing.
    void Save_data();
    // The store now holds records this scene did not make (an import, a
    // restored backup): it stores nothing more, so a due Store_soon, a pause
    // or the quit before the reload cannot write the old records over them.
    void Records_replaced() { records_replaced_ = true; }
    void New_run_grids();   // the four grids as a run starts
    void Store_grids();     // every cell, held for the next commit
    // A tap's changes are stored Clock::store_seconds after it (one commit
    // for a burst of taps), and at once when the window loses the focus, the
    // game pauses or quits.
    engine::Routine Store_soon();

    // ---- Display helpers (shell/) ----
    // Number texts: ties-to-even at the shown decimals, the culture's decimal
    // separator, no thousands separators. Static: they need no controller.
    static std::string Num(double a);                 // 1234 -> "1.23K"
    static std::string Num_1(double b, int64_t kk);   // b / kk rounded by its size
    static std::string Numf(double c);                // decimals for small values
    static std::string Numf_plus_minus(double c);     // "+" before positive values
    static void Numf_plus_minus_color(engine::Text_label& txt, float number);
    static void Numf_plus_minus_color(engine::Text_label& txt, float number, const std::string& dop_txt);
    static void Numf_3_color(engine::Text_label& txt, float number, float num_1, float num_2);
    // Windows under canvas_for_inst; each plays the touch sound.
    void Info_win(const std::string& title, const std::string& info);   // long from 231 UTF-16 units
    void Info_win(const std::string& title, const std::string& info, engine::Color col);
    void Info_win_long(const std::string& title, const std::string& info);
    void Dialog_win(int32_t type, const std::string& title, const std::string& info);
    void Icon_info(int32_t num);   // 0..28
    void Char_icons(engine::Object& parent, const std::vector<int32_t>& char_z,
                    const std::vector<std::string>& sprites);
    void Panel_act_col(engine::Object& pan, bool act);   // dims or restores the active parts
    // Template copies: the copy keeps its own rectangle, relative to the target.
    void Inst_in_canvas(const engine::Template& t);
    engine::Object& Inst_in_canvas_return(const engine::Template& t);
    void Inst_in_parent(const engine::Template& t, engine::Object& parent);
    engine::Object& Inst_in_parent_return(const engine::Template& t, engine::Object& parent);
    void Clear_area(engine::Object& area);   // destroys the active objects beneath, keeps area
    // Interface sounds: one clip of the pool on sound_inter, cutting off the last.
    void Play_touch();
    void Play_error();
    void Play_build();
    void Play_money();
    void Play_bunt();
    void Prefs_plus_int(const std::string& pref, int32_t plus);   // absent counts as 0

    // ---- Simulation (sim/) ----
    // The clock: one check at once, then one every 60 s of game-loop time.
    engine::Routine Up_time();
    void Up_char_to_time();             // one check: the date, and the months owed
    void X2_profit();                   // the welcome-back bonus: half the period's income
    // One month of a catch-up; false when the run was lost to debt in its last month.
    bool Up_month(bool last, bool& rebelled);
    void Up_pl_char();                  // slave step: balance, escapes, promotions
    static bool Random(float ver);      // true when a draw from 0 to 100 is at most ver
    void Up_global_char();              // world step: freedom, competition, prices, progress, salaries
    void Manag();                       // the managers place idle slaves and employees
    void Fix_biz();                     // withdraws placements beyond the owned counts
    bool Bunt();                        // a rebellion, fought out at once; true when the guards held
    void Exam_rezult();                 // the goal test
    void Rezult(bool win);              // ends the run once, pays the prize
    // Moves the stored last play back by `minutes` from the earlier of it and
    // now and stores the records, so the next check catches the months up;
    // false (nothing done) without a run in play.
    bool Skip_time(int32_t minutes);
    // What the catch-up gathers: the last month's balance, the period's
    // report for the welcome-back window, and the stored months of the run.
    int32_t month_profit = 0;
    Away_report away;
    Estate_figures Figures() const;
    std::vector<History_row> History() const;   // oldest first; unreadable rows left out
    void Record_month(float rebels, bool rebellion);   // one month into the report and the history

    // ---- Menu and help (shell/) ----
    std::vector<std::string> mod_sprites;   // one picture per add-on, set in the layout
    bool Info_win_open();                   // any information window on screen now

    // Messages for the player that the start-up could not show itself (an
    // unreadable record kept aside); the front end shows them once.
    static std::vector<std::string> notices;
    // What the store did at open (on a page, its write check just after the
    // first frame); told, in the player's language, by the first controller,
    // or by the front end when it comes later.
    static engine::Store_recovery store_recovery;
    // Puts store_recovery, when set, into notices in the player's language.
    static void Tell_store_recovery();

private:
    bool store_due_ = false;   // Store_soon is waiting
    bool records_replaced_ = false;
    // The first-run guidance; the game scene starts it until it has once finished.
    engine::Routine Learn_coor();
};
