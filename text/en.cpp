// English: the base of every build. Every other language overwrites exactly
// the entries written here, so this file fixes which entries are filled.

#include <cassert>
#include <iterator>

#include "text/txt.h"

namespace {

// Entries are found by position alone: Wrd_text in text/names.h holds the indexes that the game's
// code reads, so a text inserted in the middle shifts every later one. With a new string put in
// before 37, Wrd_text::debts would show "Money-free" prose from its neighbour instead of "Debts!".
// New texts belong at the end, with the count in the assert below raised and the same entry given
// to the other languages. Several notices are a title followed by its body, such as 4 and 5, or 6
// and 7.
constexpr const char* wrd_en[] = {
    /* 0 */ "Chainhold.",
    /* 1 */ "Best Chainhold for Android!",
    /* 2 */ "Manager",
    /* 3 */ "The manager automatically assigns idle slaves to available positions.",
    /* 4 */ "Rebellion suppressed!",
    /* 5 */ "The guards have quelled the rebellion. Surviving slaves return to work. The probability of rebellion in the near future has been reduced.",
    /* 6 */ "Successful rebellion!",
    /* 7 */ "The slaves have overpowered the guards and broken free. Some slaves who did not participate in the rebellion also escaped.",
    /* 8 */ "Victory!",
    /* 9 */ "You have become one of the richest people in the Empire thanks to your slaves.",
    /* 10 */ "You have abolished slavery. Now all slaves will be freed.",
    /* 11 */ "Defeat",
    /* 12 */ "Reformers have succeeded in abolishing slavery. Now you will have to release all slaves.",
    /* 13 */ "Welcome!",
    /* 14 */ "This is a Chainhold. You will have to buy and manage your slaves, make money and move towards your goal. Click on the icon that interests you to learn more about it.",
    /* 15 */ "Guards needed!",
    /* 16 */ "You have slaves, but nobody is guarding them. Without guards, the slaves will run away or rebel. Hire some warriors. Usually, 1 guard is enough for 30 slaves.",
    /* 17 */ "Slaves are not working!",
    /* 18 */ "Your slaves are currently idle and not earning you any profits. Expand some business and allocate available slaves there.",
    /* 19 */ "The beginning is laid!",
    /* 20 */ "Now you are receiving your first profit. But there are still many different nuances in the game. You can buy and sell slaves on the market, train them, and also use hired workers. We recommend that you familiarize yourself with the help.",
    /* 21 */ "The manager automatically assigns idle workers to available positions.",
    /* 22 */ "Notification!",
    /* 23 */ "This game was created solely for entertainment purposes. Our studio condemns slavery in any form. All game content is fictional and not tied to specific historical events. All coincidences are accidental.",
    /* 24 */ "Release:",
    /* 25 */ "You will release all slaves of this type and will not be able to buy them. The slavery abolition progress bar will fill up faster. You will retain other types of slaves.",
    /* 26 */ "Path of the Tyrant",
    /* 27 */ "Use slaves for your own enrichment. Prevent the abolition of slavery and accumulate a certain amount of money (depending on the difficulty).",
    /* 28 */ "Path of the Liberator",
    /* 29 */ "You start as a slave owner, but your goal is to give freedom to the slaves.",
    /* 30 */ "To win, prevent the cancellation of slavery and accumulate the necessary amount:",
    /* 31 */ "Bribe officials to reduce progress:",
    /* 32 */ "To win, achieve the cancellation of slavery.",
    /* 33 */ "Bribe officials to increase progress:",
    /* 34 */ "Help",
    /* 35 */ "Start over?",
    /* 36 */ "The previous save will be lost. Start a new game?",
    /* 37 */ "Debts!",
    /* 38 */ "You are in financial debt. Try to lower your costs or sell some of your slaves. If you don't pay your debts on time, you will be sold into slavery yourself. Months to bankruptcy:",
    /* 39 */ "You were absent:",
    /* 40 */ "You were sold into slavery for debt.",
};

// Localizate_plus picks its caption here by text_id, so a reordering changes what the labels show
// without any compile error. Equal texts stay separate entries: "New game" stands at 2 and again
// at 4, and merging them would move everything from 5 on. Entries 55 and 58 begin with a slash so
// that they read as the tail of an amount, as in "5/month.".
constexpr const char* loc_plus_en[] = {
    /* 0 */ "LEAVE A REVIEW",
    /* 1 */ "Continue",
    /* 2 */ "New game",
    /* 3 */ "Other games",
    /* 4 */ "New game",
    /* 5 */ "Difficulty level",
    /* 6 */ "Easy",
    /* 7 */ "Medium",
    /* 8 */ "Hard",
    /* 9 */ "Impossible",
    /* 10 */ "Add-ons",
    /* 11 */ "Start game",
    /* 12 */ "Reset",
    /* 13 */ "Confirm",
    /* 14 */ "Business",
    /* 15 */ "Enterprises",
    /* 16 */ "Slaves",
    /* 17 */ "Market",
    /* 18 */ "Research",
    /* 19 */ "Summary",
    /* 20 */ "Available slaves",
    /* 21 */ "Hired labor",
    /* 22 */ "Salary:",
    /* 23 */ "Income:",
    /* 24 */ "Expenses:",
    /* 25 */ "Your slaves",
    /* 26 */ "Buy",
    /* 27 */ "Sell",
    /* 28 */ "Quantity:",
    /* 29 */ "Maintenance cost of slaves:",
    /* 30 */ "Profit from slaves:",
    /* 31 */ "Salary paid to employees:",
    /* 32 */ "Profit from employees:",
    /* 33 */ "Other expenses:",
    /* 34 */ "Total income/loss:",
    /* 35 */ "Global desire for freedom:",
    /* 36 */ "Number of slaves who escaped this month:",
    /* 37 */ "Effectiveness of training:",
    /* 38 */ "Probability of revolt this month:",
    /* 39 */ "To win, achieve the abolition of slavery by:",
    /* 40 */ "Bribe officials to increase progress:",
    /* 41 */ "Rebellion!",
    /* 42 */ "Your slaves have risen up in rebellion. The guards will defend their owner.",
    /* 43 */ "Rebels:",
    /* 44 */ "Guards:",
    /* 45 */ "Losses:",
    /* 46 */ "Spent:",
    /* 47 */ "Difficulty:",
    /* 48 */ "Reward:",
    /* 49 */ "Menu",
    /* 50 */ "Free diamonds!",
    /* 51 */ "Watch an ad and get diamonds for free:",
    /* 52 */ "Loading",
    /* 53 */ "Profitability:",
    /* 54 */ "Workers:",
    /* 55 */ "/person.",
    /* 56 */ "Yes",
    /* 57 */ "No",
    /* 58 */ "/month.",
    /* 59 */ "Welcome back, sir!",
    /* 60 */ "Elapsed game:",
    /* 61 */ "Revenue:",
};

// Localize_base reads these by text_id, while code reads two of them through Base_loc_text, where
// thanks is 18 and reward_soon is 19. The last four positions count towards the 24 that the assert
// demands, so dropping them stops the build. A new text must not be put in ahead of 18 and 19.
constexpr const char* base_loc_en[] = {
    /* 0 */ "DO YOU LIKE THIS GAME?",
    /* 1 */ "Your opinion is very important to us!",
    /* 2 */ "YES",
    /* 3 */ "NO",
    /* 4 */ "LEAVE A REVIEW?",
    /* 5 */ "Write a brief review about this game and get a bonus:",
    /* 6 */ "LEAVE A REVIEW",
    /* 7 */ "LATER",
    /* 8 */ "WE'RE VERY SORRY!",
    /* 9 */ "But we're constantly improving this game. Write us an email about what you didn't like or what was missing. We'll definitely consider your feedback in future updates! Write now and get a bonus:",
    /* 10 */ "NOT NOW",
    /* 11 */ "GIFT!",
    /* 12 */ "Share this game on any social network to get a gift:",
    /* 13 */ "SHARE",
    /* 14 */ "OTHER GAMES",
    /* 15 */ "We have many other interesting games. Install any of our games and get a reward:",
    /* 16 */ "INSTALL",
    /* 17 */ "Try other games from our studio!",
    /* 18 */ "Thank you!",
    /* 19 */ "You will receive a reward within a few minutes.",
    /* 20 */ "",
    /* 21 */ "",
    /* 22 */ "",
    /* 23 */ "",
};

// The index is the slave type, from 0 to slave_type_count - 1. This table is built by Make rather
// than written into an allocated one, so it ends up with exactly these entries and no spare ones
// behind them.
constexpr const char* slave_title_en[] = {
    /* 0 */ "Workers",
    /* 1 */ "Gladiators",
    /* 2 */ "For pleasure",
};

// The order does not follow slave_title_en. Gladiators are type 1 there, but the fighting
// businesses come last here, at 6 to 8, after the pleasure venues at 3 to 5. A business index
// divided by 3 therefore does not give the slave type.
constexpr const char* build_title_en[] = {
    /* 0 */ "Plantation",
    /* 1 */ "Mine",
    /* 2 */ "Manufacture",
    /* 3 */ "Brothel",
    /* 4 */ "Exotic dances",
    /* 5 */ "Elite club",
    /* 6 */ "Fist fights",
    /* 7 */ "Fighting ring",
    /* 8 */ "Arena",
};

// Enterprises are numbered on their own, apart from the businesses: index 0 is "Farm" here and
// "Plantation" in build_title_en. An index is only meaningful together with the table it was meant
// for.
constexpr const char* enterprise_title_en[] = {
    /* 0 */ "Farm",
    /* 1 */ "Sawmill",
    /* 2 */ "Shipyard",
    /* 3 */ "Factory",
    /* 4 */ "Jewelry store",
};

// Title i belongs to description i of tech_info_en. Both arrays have to be reordered together,
// since nothing but the position links "Punishments" at 3 to the text about fewer rebellions and
// more escapes.
constexpr const char* tech_title_en[] = {
    /* 0 */ "Monopoly",
    /* 1 */ "Advertisement",
    /* 2 */ "Food Supplies",
    /* 3 */ "Punishments",
    /* 4 */ "Reward for Obedience",
    /* 5 */ "Advanced Technologies",
    /* 6 */ "Policy",
};

// The descriptions promise effects in words, without amounts, so tuning the strength of an effect
// leaves them true. Changing what a research item acts on does not: entry 0 speaks of businesses
// with slaves and entry 1 of those with hired workers, and the two are easily swapped.
constexpr const char* tech_info_en[] = {
    /* 0 */ "Reduces competition for all businesses that involve slaves.",
    /* 1 */ "Reduces competition for all businesses that involve hired workers.",
    /* 2 */ "Reduces the cost of food for all slaves.",
    /* 3 */ "Reduces the likelihood of a rebellion, but increases the number of slaves who want to escape.",
    /* 4 */ "Reduces the Desire for Freedom of your slaves.",
    /* 5 */ "Increases the profitability of businesses that involve hired employees.",
    /* 6 */ "Decreases or increases the progress bar towards the abolition of slavery (depending on the selected goal).",
};

// The same four words also stand in loc_plus_en at 6 to 9, as separate entries. Rewording a
// difficulty means editing both tables, or the same level appears under two names.
constexpr const char* diff_title_en[] = {
    /* 0 */ "Easy",
    /* 1 */ "Medium",
    /* 2 */ "Hard",
    /* 3 */ "Impossible",
};

// Add-on titles, matched by index with mod_info_en. Entry 2 is the add-on "Rebels", unrelated to
// the two icon titles of the same wording.
constexpr const char* mod_title_en[] = {
    /* 0 */ "Market chaos",
    /* 1 */ "Obedient and submissive",
    /* 2 */ "Rebels",
    /* 3 */ "Emperor",
};

// Entries 1 and 2 describe opposite effects on rebellions, so a slip of one position between this
// array and the titles would tell the player the reverse of what the add-on does. The asserts
// cannot notice that, as both lengths would still be 4.
constexpr const char* mod_info_en[] = {
    /* 0 */ "Prices for slaves change rapidly and unpredictably.",
    /* 1 */ "Slaves do not raise rebellions and do not try to escape.",
    /* 2 */ "Slaves often raise rebellions. You need more security to keep them in line.",
    /* 3 */ "From the start, you have a huge sum of money. Do whatever you want.",
};

// Help page i takes its title here and its body from wiki_info_en at the same index. The order is
// also that of the topics, from the basics to time, and a new page needs wiki_count raised along
// with both arrays.
constexpr const char* wiki_title_en[] = {
    /* 0 */ "Basics",
    /* 1 */ "Slaves",
    /* 2 */ "Desire for Freedom",
    /* 3 */ "Rebellion",
    /* 4 */ "Slave Levels",
    /* 5 */ "Business",
    /* 6 */ "Slave Market",
    /* 7 */ "Research",
    /* 8 */ "Entrepreneurship",
    /* 9 */ "Competition",
    /* 10 */ "Abolition of slavery",
    /* 11 */ "Time",
};

// Several bodies state rules of the game as plain numbers, which no code fills in: 3 types and 3
// levels of slaves, 100 and then 200 experience points per level, one game month per real hour,
// and a pause after 24 hours away. When such a rule changes, the sentence must be changed by hand.
// By these figures a slave needs 100 + 200 = 300 points to get from level 1 to level 3.
constexpr const char* wiki_info_en[] = {
    /* 0 */ "In this game, you manage slaves and build a business. Buy slaves on the market, hire guards, distribute slaves to different buildings to generate income. Most of the icons in the game are interactive. Click on the icon that interests you to learn more about it.",
    /* 1 */ "There are 3 types of slaves in the game: workers, gladiators, and courtesans. Each type is suitable for different businesses. You can buy slaves on the market, and their prices constantly change. Keep track of key indicators for each type of slave: desire for freedom, desire to escape, rebellion, training speed, and upkeep.",
    /* 2 */ "Some slaves want freedom and will regularly try to escape or start a rebellion. To reduce the Desire for Freedom, improve the quality of food, give more attractive work, or conduct Research. Of those slaves who want freedom, some will want to escape, while others will start a rebellion. Increase the amount of guards for each type of slave to reduce the number of Rebels and make escapes more difficult.",
    /* 3 */ "If slaves start a rebellion, the guards will try to suppress it. Part of those who want to escape will also join the rebels. If the guards can suppress the rebellion, some of the slaves will die. If the rebels win, many of your slaves will escape.",
    /* 4 */ "Each type of slave has 3 levels. The level determines their efficiency at work. The higher the level, the more income the slave will generate. Buy slaves of a higher level or train them yourself. To go from level 1 to 2, each slave needs 100 experience points, and from level 2 to 3 - 200 experience points.",
    /* 5 */ "To generate income with slaves, you need to distribute them to buildings (business objects). Each business has a base (maximum) income per 1 slave, as well as the efficiency of each level of slaves. The higher the level of slaves distributed to this business, the more income.",
    /* 6 */ "Here you can buy or sell slaves. Prices for each type and level of slaves change over time.",
    /* 7 */ "You can spend money on researching different technologies to improve or reduce certain characteristics. The more research you have done, the higher the price of the next one.",
    /* 8 */ "In addition to slaves, you can use hired workers. Their salary is paid every month, whether they work or not. Place them in enterprises to generate income.",
    /* 9 */ "Every business or enterprise has a level of competition. Competition negatively affects your income. For example, if the competition is 20%, this means that you earn 20% less income. Over time, competition may change, but as a rule, it grows.",
    /* 10 */ "Monitor the progress bar of the abolition of slavery in the Summary section. If it fills up to 100%, slavery will be abolished. Depending on the chosen goal, you will either lose or win. You can bribe officials to increase or decrease this bar.",
    /* 11 */ "Time does not stop even when you leave it. 1 game month corresponds to 1 real hour. But if you do not log in for more than 24 hours, the game will pause.",
};

// Some titles repeat because the windows differ in scope. "Rebels" at 3 is the share among all
// slaves, while "Rebels" at 13 is the share within one type; the descriptions at the same indexes
// tell them apart. Choosing an entry by its title instead of its index would therefore find the
// wrong window for one of them.
constexpr const char* icon_title_en[] = {
    /* 0 */ "Money",
    /* 1 */ "Total slaves",
    /* 2 */ "Total guards",
    /* 3 */ "Rebels",
    /* 4 */ "Time",
    /* 5 */ "Barracks level",
    /* 6 */ "Training quality",
    /* 7 */ "Food quality",
    /* 8 */ "Security",
    /* 9 */ "Maintenance cost",
    /* 10 */ "Experience per training",
    /* 11 */ "Desire for freedom",
    /* 12 */ "Escapees",
    /* 13 */ "Rebels",
    /* 14 */ "Maximum slaves",
    /* 15 */ "Slave levels",
    /* 16 */ "Workers",
    /* 17 */ "Gladiators",
    /* 18 */ "Pleasure slaves",
    /* 19 */ "Employees",
    /* 20 */ "Global desire for freedom",
    /* 21 */ "Escaped",
    /* 22 */ "Level",
    /* 23 */ "Maximum workers",
    /* 24 */ "Competition",
    /* 25 */ "Income",
    /* 26 */ "Working conditions",
    /* 27 */ "Base income",
    /* 28 */ "Work efficiency",
};

// Entries 16 to 18 hold one sentence three times, once for each slave type, so that the index
// stays the same as in icon_title_en. Folding them into one would shift every description from 19
// on. The experience figures at 10 and the hour per month at 0 and 4 repeat what the help pages
// say, so these texts have to change together. Entry 28 carries its own worked case: a base income
// of 20 at 50% efficiency gives 20 * 0.5 = 10 per worker.
constexpr const char* icon_info_en[] = {
    /* 0 */ "The main currency of the game. The total amount of money and the estimated income for the game month (1 hour).",
    /* 1 */ "The total number of your slaves of all types and levels.",
    /* 2 */ "The total number of your guards for all types of slaves. During a revolt, all guards will defend. The ratio of rebel and guard losses is approximately 1/10. If the value is green, the guards will suppress any revolt, if it is red, the rebels are likely to win.",
    /* 3 */ "The percentage of slaves who want to raise a rebellion, out of the total number of your slaves (of all types).",
    /* 4 */ "Game time. 1 month corresponds to 1 hour. Time in the game does not stop when you exit.",
    /* 5 */ "Affects the maximum number of slaves of this type.",
    /* 6 */ "The higher the level, the more experience slaves gain, but you spend more money on their maintenance.",
    /* 7 */ "The higher the level, the less Desire for freedom slaves have, but you spend more money on their maintenance.",
    /* 8 */ "The amount of security for this type of slaves. The more security, the fewer rebels and the harder it is to escape.",
    /* 9 */ "Costs for maintaining slaves of this type per month.",
    /* 10 */ "The amount of experience each slave gains per month. To go from level 1 to 2, 100 experience points are needed, and from level 2 to 3 - 200 experience points.",
    /* 11 */ "The percentage of slaves of this type who want to be free.",
    /* 12 */ "The percentage of slaves of this type who want to escape. The actual number of escapees per month depends on the amount of security.",
    /* 13 */ "The percentage of slaves of this type who want to raise a rebellion.",
    /* 14 */ "The maximum number of slaves of this type.",
    /* 15 */ "The higher the level, the more income this slave will bring.",
    /* 16 */ "Unemployed slaves available for distribution.",
    /* 17 */ "Unemployed slaves available for distribution.",
    /* 18 */ "Unemployed slaves available for distribution.",
    /* 19 */ "Hiring employees is free, but you must pay them a salary whether they work or not.",
    /* 20 */ "The basic level of desire for freedom, which increases over time. The actual value for your slaves depends on the quality of food and research.",
    /* 21 */ "The number of slaves who escaped in the month.",
    /* 22 */ "The number of upgrades.",
    /* 23 */ "The maximum number of slaves or employees that can work here.",
    /* 24 */ "The higher the value, the lower the income. Competition at 20% means you will receive 20% less income. Changes over time.",
    /* 25 */ "The total actual income of this business.",
    /* 26 */ "The higher this value, the less Desire for Freedom your slaves working here will have. For unemployed slaves, it is considered 100%.",
    /* 27 */ "The maximum income per 1 worker, without taking into account efficiency for level and competition.",
    /* 28 */ "The percentage of the base income that a slave or employee of this level brings. For example, if the base income is 20 and the work efficiency is 50%, then the actual income will be 10 per worker.",
};

// The studio's other games, for a cross-promotion list.
constexpr const char* orvanta_game_info_en[] = {
    /* 0 */ "Build a small trading port and grow it into a rich city.",
    /* 1 */ "Command a fleet of merchant ships across stormy seas.",
    /* 2 */ "Run a roadside tavern and keep every guest happy.",
    /* 3 */ "Raise a castle, gather an army and defend your lands.",
    /* 4 */ "Work a farm through the seasons and sell your harvest.",
    /* 5 */ "Lead a caravan across the desert to distant markets.",
    /* 6 */ "Forge weapons and armour for the heroes of the realm.",
    /* 7 */ "Dig deep into the mountains in search of gold and gems.",
    /* 8 */ "Govern a young colony and turn it into a thriving nation.",
};

// The asserts below sit in the same unnamed namespace, so they take the two counts given here
// ahead of any of the same name at global scope. A fifth difficulty needs the number raised here
// as well as in text/counts.h.
constexpr int difficulty_count = 4;
// Both icon arrays are measured against this value, so a thirtieth window needs 30 here, a title
// and a description.
constexpr int icon_count = 29;

// These checks run at compile time and compare lengths only; order and wording are beyond them.
// They do catch a lost comma: two neighbouring string literals would join into one, wrd_en would
// have 40 elements instead of 41, and the build would stop. The first four lengths are plain
// numbers because text/counts.h has no constant for those tables.
static_assert(std::size(wrd_en) == 41);
static_assert(std::size(loc_plus_en) == 62);
static_assert(std::size(base_loc_en) == 24);
static_assert(std::size(orvanta_game_info_en) == 9);
// From here on the lengths are tied to named counts. Raising slave_type_count from 3 to 4, for
// instance, stops the build until a fourth English title exists.
static_assert(std::size(slave_title_en) == slave_type_count);
static_assert(std::size(build_title_en) == build_count);
static_assert(std::size(enterprise_title_en) == enterprise_count);
static_assert(std::size(tech_title_en) == tech_count);
// Descriptions are held to the same count as their titles, so an index that is valid in one array
// is valid in the other. The add-on, help and icon pairs below work the same way.
static_assert(std::size(tech_info_en) == tech_count);
static_assert(std::size(diff_title_en) == difficulty_count);
static_assert(std::size(mod_title_en) == mod_count);
static_assert(std::size(mod_info_en) == mod_count);
static_assert(std::size(wiki_title_en) == wiki_count);
static_assert(std::size(wiki_info_en) == wiki_count);
static_assert(std::size(icon_title_en) == icon_count);
static_assert(std::size(icon_info_en) == icon_count);

// Writes the leading entries of a table allocated by Ini_text; the rest keep
// what they hold (absent, in English).
template <std::size_t N>
void Fill(Txt_table& table, const char* const (&texts)[N]) {
    // N is deduced from the array, so no length is passed that could disagree with it. The assert
    // reports a table that is too small during development and disappears when NDEBUG is defined.
    assert(table.size() >= N && "table allocated smaller than its texts");
    // The second condition keeps the loop inside the table even when the assert is compiled out:
    // 41 texts and a table of 40 would write 0 to 39 and drop the last. With a table of 50,
    // entries 0 to 40 are written and 41 to 49 are left alone.
    for (std::size_t i = 0; i < N && i < table.size(); ++i) table[i] = Txt_entry(texts[i]);
}

// Creates a table a language builder owns, exactly as long as its texts.
template <std::size_t N>
Txt_table Make(const char* const (&texts)[N]) {
    // Each pointer in the range becomes one entry, so the size of the result is N and no entry is
    // left absent. The strings are literals and live as long as the program, whatever the entries
    // do with the pointers.
    return Txt_table(std::begin(texts), std::end(texts));
}

}  // namespace

// Fill does not enlarge a table, so the tables filled here need their allocation beforehand; on an
// empty one the assert fails, or nothing is written. The calls do not depend on each other, and
// repeating them writes the same texts again. The tables clue and own are not touched.
void Txt::Ini_en() {
    Fill(wrd, wrd_en);
    Fill(loc_plus, loc_plus_en);
    Fill(base_loc, base_loc_en);
    Fill(build_title, build_title_en);
    Fill(enterprise_title, enterprise_title_en);
    Fill(tech_title, tech_title_en);
    Fill(tech_info, tech_info_en);
    Fill(mod_title, mod_title_en);
    Fill(mod_info, mod_info_en);
    Fill(wiki_title, wiki_title_en);
    Fill(wiki_info, wiki_info_en);
    Fill(icon_title, icon_title_en);
    Fill(icon_info, icon_info_en);

    // These three are replaced as a whole, so they need no earlier allocation, and whatever they
    // held before is gone. Their size afterwards comes from the English arrays alone: 9, 3 and 4
    // entries.
    orvanta_game_info = Make(orvanta_game_info_en);
    slave_title = Make(slave_title_en);
    diff_title = Make(diff_title_en);
}
