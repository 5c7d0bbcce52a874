#pragma once
// Names of the entries the game's code reads from the text tables, so that
// code says which text it shows (the layouts name theirs beside them). Each
// value is the entry's index in its table; the comment is its English text.

// The game's own notices and captions (Txt::own).
struct Own_text {
    enum : int {
        notice = 0,                 // "Notice"
        record_unreadable = 1,      // "The stored record "{0}" could not be read ..."
        store_failed = 2,           // "The game could not be stored: {0}"
        language = 4,               // "Language"
        record_repaired = 5,        // "Some values of the stored record "{0}" ... were repaired"
        date = 7,                   // "{0}.{1}.{2}"
        span = 8,                   // "{0}y. {1}m. {2}d."
        away_for = 9,               // "{0} {1}h."
        skip_offer = 11,            // "Watch an ad: skip one month"
        card_title,                 // "ADVERT STAND-IN"
        card_info,
        card_rewarded,
        card_interstitial,
        share_saved,
        share_missing,
        share_unwritten,
        share_not_started,
        share_busy,
        link_failed,
        unlock_mod = 66,            // "Unlock this add-on for {0} diamonds?"
        goal_money = 67,            // "Money needed: {0}"
        refusal_first = 68,         // "Not enough money", then one line for each Refusal in order
        goal_wealth = 78,           // "Goal: money"
        goal_abolition = 79,        // "Goal: abolition of slavery"
    };
};

// The game's words (Txt::wrd).
struct Wrd_text {
    enum : int {
        share_subject = 0,          // "Chainhold."
        share_message = 1,          // "Best Chainhold for Android!"
        suppressed = 4,             // "Rebellion suppressed!"
        suppressed_info = 5,
        rebels_won = 6,             // "Successful rebellion!"
        rebels_won_info = 7,
        victory = 8,                // "Victory!"
        victory_tyrant = 9,         // "... one of the richest people in the Empire ..."
        victory_liberator = 10,     // "You have abolished slavery ..."
        defeat = 11,                // "Defeat"
        defeat_abolished = 12,      // "Reformers have succeeded in abolishing slavery ..."
        debts = 37,                 // "Debts!"
        debts_info = 38,            // "... Months to bankruptcy:"
        away = 39,                  // "You were absent:"
        sold_for_debt = 40,         // "You were sold into slavery for debt."
    };
};

// The menu's and prompts' texts (Txt::base_loc).
struct Base_loc_text {
    enum : int {
        thanks = 18,                // "Thank you!"
        reward_soon = 19,           // "You will receive a reward within a few minutes."
    };
};
