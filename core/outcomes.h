#pragma once
// What the simulation tells the screens: plain figures of what happened, and
// the one listener the game screen binds to show them. The simulation calls
// the listener at the moment a thing happens, so the player hears and sees
// each event where it falls among the month's steps (the sounds draw from the
// same random source as the months do). With no listener nothing is shown.

#include <cstdint>

struct Away_report;

// A rebellion, fought out.
struct Fight_outcome {
    int32_t rebels = 0;          // who rose, all types
    int32_t guards = 0;          // who stood against them
    int32_t killed_rebels = 0;
    int32_t guards_lost = 0;     // never more than there were
    bool held = false;           // the guards put it down
};

// The end of a run.
struct Run_result {
    bool win = false;
    int32_t time_minutes = 0;   // the run's length in game minutes
    int difficulty = 0;         // always a valid difficulty
    int goal = 0;
    int32_t prize = 0;          // diamonds paid
    bool bankrupt = false;      // lost to debt
};

class Outcome_view {
public:
    virtual ~Outcome_view() = default;
    virtual void Date(int32_t /*game_minutes*/) {}      // the header's date
    virtual void Income() {}                             // a month's income came in
    virtual void Fight(const Fight_outcome&) {}          // after its losses are taken
    virtual void Debt_warning(int32_t /*months_left*/) {}
    virtual void Result(const Run_result&) {}            // before the prize is paid
    // The catch-up's close: the months owed, the period's income and report.
    virtual void Welcome_back(int32_t /*months*/, int32_t /*profit*/, const Away_report&) {}
    // The welcome-back bonus paid: the period's income with it, and the report
    // whose closing money includes it.
    virtual void Bonus_paid(int32_t /*profit_shown*/, const Away_report&) {}
    virtual bool Bonus_on_offer() const { return false; } // the welcome-back window offers it now
    virtual void Estate_changed() {}                     // the header's figures
};
