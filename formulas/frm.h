#pragma once
// The economy: every derived figure of the estate, recomputed on each call.
// Reads the state through the three references set by Ini and never writes it.
// Valid in the game scene once Ini has run with a run record. Money results
// are per game month unless they are prices; every price and bill stops at
// INT32_MAX (and every balance at the int32 limits) instead of wrapping.
// Indices are trusted: type 0-2, lvl 0-2, build_num 0-8, enterprise 0-4.

#include <cstdint>
#include <string>

#include "engine/object.h"

class Data;
struct Save;
struct Save_main;

struct Frm {
    static Data* data;
    static Save* save;
    static Save_main* m_save;

    static void Ini(Data* _data, Save* _save, Save_main* _m_save);

    // The difficulty factor of the run: 0.7, 1.0, 1.2, 1.5 (1.0 otherwise).
    static float Diff();
    static float Diff_of(int32_t diff_num);   // the same for a difficulty chosen, before any run
    // Strength of research item num: tech_step[num] x level, in single precision.
    static float Tech_factor(int num);

    // ---- Slaves: counts, housing, guards, upkeep ----
    static int32_t Slave_all_type(int type);           // owned, all levels
    static int32_t Slave_all();                        // owned, all types
    static int32_t Secur_all();                        // guards, all types
    static int32_t Idle_slave(int type, int lvl);      // owned minus placed; negative, never clamped
    static int32_t Barr_price(int type);               // next barracks level; no difficulty
    static int32_t Max_slave(int type);                // most slaves of the type the barracks hold
    static int32_t Secur_plus_quan(int type);          // guards one hiring step adds: one per full 100
    static int32_t Secur_price(int type);              // price of that step; 0 under 100 slaves
    static int32_t Secur_consum(int type);             // guards' pay
    static int32_t Food_consum(int type);              // food bill, after "Food Supplies"
    static int32_t Train_consum(int type);             // training bill
    static int32_t Train_consum_all();                 // training bill, all types
    static int32_t Consum_all_to_slave_type(int type); // training + food + guards
    static int32_t Consum_all_to_slave();              // that, all types
    static int32_t Train_exp(int type);                // experience per slave per month

    // ---- Unrest: percent of the slaves concerned, not clamped at 100 ----
    static float Work_happy_middle(int type);          // mean working conditions; idle count 100; 0 with no slaves
    static float Liber_to_type(int type);              // desire for freedom
    static float Secur_factor(int type);               // guard factor, at least 0.2; 1 with no slaves
    static float Slave_bunt(int type);                 // rebels, never above the desire
    static float Slave_run(int type);                  // would-be escapees: desire minus rebels
    static float Slave_run_mouns_persent(int type);    // escaping this month
    static float Slave_bunt_middle();                  // rebels among all slaves; 0 with none
    static float Bunt_ver_mouns();                     // chance of a rebellion this month

    // ---- Businesses ----
    static int32_t Max_slave_to_biz(int build_num);    // 250 places per level
    static int32_t Slave_all_to_biz(int build_num);    // placed, all levels
    static int32_t Biz_update_price(int build_num);    // next level; level 0 is building it; no difficulty
    static float Biz_rival_real(int build_num);        // competition after "Monopoly", percent
    static int32_t Biz_profit(int build_num);          // income after difficulty and competition
    static int32_t Biz_profit_all();
    static int32_t Biz_manag_price();                  // business manager's fee, charged or not

    // ---- Enterprises and employees ----
    static int32_t Max_employ_to_ent(int build_num);   // 200 places per level
    static int32_t Employ_all_to_ent(int build_num);   // placed, all levels
    static int32_t Employ_all();                       // hired, all levels
    static int32_t Idle_employ(int lvl);               // hired minus placed; negative, never clamped
    static int32_t Ent_update_price(int build_num);    // next level, with difficulty
    static float Ent_rival_real(int build_num);        // competition after difficulty and "Advertisement"
    static int32_t Ent_profit(int num);                // income, raised by "Advanced Technologies"
    static int32_t Ent_profit_all();
    static int32_t Ent_manag_price();                  // enterprise manager's fee, charged or not
    static int32_t Employ_consum_all();                // salaries of every hired employee

    // ---- Research, progress, balance ----
    static int32_t Tech_lvl_all();                     // research levels bought, all items
    static int32_t Tech_up_price();                    // next level of any item
    static int32_t Progress_pay_price();               // one bribe; dearer near the goal's end
    static int32_t Other_consum();                     // fees of the managers switched on
    static int32_t Profit_all();                       // the month's balance; negative in deficit

    // ---- End of run ----
    static int32_t Target_money();                     // the Tyrant's money target
    // The target a run of this difficulty, with or without the Emperor, will have.
    static int32_t Target_money_for(int32_t diff_num, bool emperor);
    static int32_t Priz_to_rez(bool win);              // diamonds for the result

    // ---- Time: one real hour is a game month, one real minute half a day ----
    static int32_t Time_to_int(int64_t span_seconds);  // whole minutes, clamped to 0..1440
    static std::string Int_to_time_date(int32_t time); // 1600.01.01 plus time days
    static std::string Int_to_time(int32_t time);      // time days as "{0}y. {1}m. {2}d."
    static std::string Date_int(int32_t time);         // "07" for 7

    // ---- Display ----
    static engine::Color Color_positive_or_negative(float num);  // green, red, white at 0
};
