#include "core/records.h"

#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/time_text.h"
#include "core/vocabulary.h"

namespace {

constexpr double int_max = std::numeric_limits<int32_t>::max();
constexpr double int_min = std::numeric_limits<int32_t>::min();
constexpr double nearest = std::numeric_limits<double>::quiet_NaN();

// ---- How far a run can go ----
// The header's calendar (1600.01.01 plus half a day a minute) reads years up
// to 32767; 30400 years of 365 days at two minutes a day stay inside it with
// more than a catch-up to spare. A run gets there only after 42 years of
// months, one an hour (or one a watched "skip a month" advert).
constexpr double most_minutes = (32000.0 - 1600.0) * 365 * 2;
constexpr double most_months = most_minutes / Clock::minutes_per_month;

// The first level whose price, `base` x `growth`^level, is at least the most
// money a run can hold (2^31 - 1): the price then stops there.
constexpr double Level_at_money_cap(double base, double growth) {
    double level = 0;
    for (double price = base; price < int_max; price *= growth) ++level;
    return level;
}
// Past that level each further one costs a full purse. A month fills at
// most one purse with its balance, half of one with the doubled bonus and,
// through the market, the sale of the slaves its training promoted (two
// promotions of up to 2^31 - 1 slaves for each of three types, at the
// dearest price the market reaches, 350 x 1.7): under 3572 purses a
// month, for the longest run.
constexpr double purses_per_month = 1 + 0.5 + 2 * 3 * 350 * 1.7;
constexpr double Most_bought_level(double base, double growth) {
    return Level_at_money_cap(base, growth) + purses_per_month * most_months;
}
// Training and food are set for free, so a player can tap past any level;
// from the first level where the bill for a single slave at the lowest
// difficulty (0.7) is the whole purse, no figure changes, so the bound is
// twice that level and a repair to it changes nothing the run shows.
constexpr double Most_free_level(double base_bill) { return 2 * Level_at_money_cap(base_bill * 0.7, 1.4); }

// Every value an advert-driven figure can reach: one advert a minute,
// day and night, for a century.
constexpr double most_adverts = 100 * 365.25 * 24 * 60;

constexpr Valid_range run_ranges[] = {
    // Set once, when the run starts.
    {"time", New_run::first_month, New_run::first_month, nearest},
    {"money", int_min, int_max, nearest},   // every sum saturates
    // A goal outside the two reads as the Tyrant's; a difficulty as Medium.
    {"target", 0, goal_count - 1, Goal::Tyrant},
    {"prev_run", 0, int_max, nearest},   // a month's escapes and promotions
    {"prev_train_1", 0, int_max, nearest},
    {"prev_train_2", 0, int_max, nearest},
    // A rebellion sets it to 12; each month takes one off.
    {"terror", -most_months, Unrest::calm_months, nearest},
    {"diff_num", 0, difficulty_count - 1, Difficulty::Medium},
    {"time_minutes", 0, most_minutes, nearest},
    {"mount_for_bankrot", 0, New_run::months_to_bankruptcy, nearest},
    // From at most 10 x 1.5 a month adds at most 0.4 x 1.5 (1 with a
    // margin for rounding); it never falls below 5.
    {"liber_global", 5, New_run::liber_global * 1.5 + most_months, nearest},
    // Never changes: 0.45 x the difficulty factor (0.7 .. 1.5), with a margin.
    {"tax", 0.3, 0.7, nearest},
    // A bribe stops at 101; a catch-up of at most 24 months adds less than 1
    // a month before the result ends the run.
    {"progress", 0, progress_top + Clock::most_minutes / Clock::minutes_per_month, nearest},
    {"build_lvl", 0, Most_bought_level(1500, 1.45), nearest},
    {"secur", 0, int_max, nearest},
    {"barracs_lvl", 0, Most_bought_level(1500, 1.5), nearest},
    {"train_lvl", 0, Most_free_level(3), nearest},
    {"food_lvl", 0, Most_free_level(2.4), nearest},
    {"employ", 0, int_max, nearest},
    {"ent_lvl", 0, Most_bought_level(3500 * 0.7, 1.8), nearest},
    {"tech_lvl", 0, tech_max_lvl, nearest},
    // Each month keeps a salary within its base (10, 20, 40) / 1.7 and x 1.7.
    {"employ_price", 5, 70, nearest},
    // Drawn from 15 .. 40, then kept within 5 .. 85 each month.
    {"ent_rival", 5, 85, nearest},
    // Drawn from 3 .. 15, then kept within 5 .. 80 each month.
    {"biz_rival", New_run::biz_rival_min, 80, nearest},
};
static_assert(Most_bought_level(1500, 1.5) < int_max && Most_bought_level(1500, 1.45) < int_max &&
              Most_bought_level(3500 * 0.7, 1.8) < int_max);

constexpr Valid_range player_ranges[] = {
    // One a month processed: a century of hours and a month for each advert.
    {"game_time", 0, 100 * 365.25 * 24 + most_adverts, nearest},
    // Diamonds: 10 an advert; a result pays at most 150 and takes months,
    // each prompt pays once; spent only on add-ons.
    {"prem_val", 0, Ad_rules::video_for_diam_priz * most_adverts, nearest},
    {"review_status", 0, Prompts::done, nearest},
    {"share_status", 0, Prompts::done, nearest},
    {"inst_status", 0, Prompts::done, nearest},
    // The interval starts at 40 minutes and shrinks by one an advert to 15.
    {"ads_target_num", 15, New_player::ads_target_num, nearest},
    {"ads_num", 0, New_player::ads_target_num, nearest},
};

// Every number member has exactly one row, and every row a member.
template <class Record, size_t N>
constexpr bool Ranges_complete(const Valid_range (&table)[N]) {
    bool ok = true;
    size_t numbers = 0;
    std::apply(
        [&](const auto&... field) {
            auto check = [&](const auto& f) {
                using T = std::remove_cvref_t<decltype(std::declval<Record>().*f.member)>;
                constexpr bool number = std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                                        std::is_same_v<T, std::vector<int32_t>> ||
                                        std::is_same_v<T, std::vector<float>>;
                if (!number) return;
                ++numbers;
                int rows = 0;
                for (const Valid_range& r : table) rows += std::string_view(r.member) == f.name;
                ok = ok && rows == 1;
            };
            (check(field), ...);
        },
        Record::fields);
    return ok && numbers == N;
}
static_assert(Ranges_complete<Save>(run_ranges), "every number member of Save has one valid range");
static_assert(Ranges_complete<Save_main>(player_ranges), "every number member of Save_main has one valid range");

const Valid_range& Range_of(std::span<const Valid_range> table, std::string_view member) {
    for (const Valid_range& r : table)
        if (member == r.member) return r;
    static constexpr Valid_range any{"", -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::infinity(), nearest};
    return any;
}

// How a value reads in a repair phrase: as the record writes it.
template <class T>
std::string Value_text(T x) {
    return Record_json(x).dump();
}

// Member-by-member reader that stops at the first fault and notes what it
// had to put back.
class Reader {
public:
    explicit Reader(const Record_json& j) : j_(j) {}
    bool ok = true;
    std::string error;
    std::vector<std::string> missing;
    std::vector<std::string> repairs;

    void Int(const char* name, int32_t& f, const Valid_range& b) {
        const Record_json* v = Find(name);
        if (!v) return;
        if (!Int_value(*v, f)) return Fail(name, "a 32-bit integer");
        f = Keep_in(name, -1, f, b);
    }
    void Float(const char* name, float& f, const Valid_range& b) {
        const Record_json* v = Find(name);
        if (!v) return;
        if (!Float_value(*v, f)) return Fail(name, "a number");
        f = Keep_in(name, -1, f, b);
    }
    void Bool(const char* name, bool& f) {
        const Record_json* v = Find(name);
        if (!v) return;
        if (!v->is_boolean()) return Fail(name, "true or false");
        f = v->get<bool>();
    }
    void String(const char* name, std::string& f) {
        const Record_json* v = Find(name);
        if (!v) return;
        if (!v->is_string()) return Fail(name, "a string");
        f = v->get<std::string>();
    }
    // Arrays keep the length of `f` (the record's table length).
    template <class T, class Pad>
    void Array(const char* name, std::vector<T>& f, const Valid_range& b, Pad pad) {
        const Record_json* v = Find(name);
        if (!v) {
            if (!ok) return;
            for (size_t i = 0; i < f.size(); ++i) f[i] = pad(i, f[i]);
            return;
        }
        if (!v->is_array()) return Fail(name, "an array");
        std::vector<T> out(f.size());
        for (size_t i = 0; i < f.size(); ++i) {
            if (i >= v->size()) {
                out[i] = pad(i, f[i]);
                continue;
            }
            T x{};
            if (!Element((*v)[i], x)) return Fail(name, "an array of the right kind");
            if constexpr (std::is_same_v<T, bool>)
                out[i] = x;
            else
                out[i] = Keep_in(name, int(i), x, b);
        }
        if (v->size() > f.size())
            repairs.push_back(std::string(name) + " cut from " + std::to_string(v->size()) + " to " +
                              std::to_string(f.size()) + " values");
        f = std::move(out);
    }

private:
    const Record_json* Find(const char* name) {
        if (!ok) return nullptr;
        auto it = j_.find(name);
        if (it == j_.end()) {
            missing.push_back(name);
            return nullptr;
        }
        return &*it;
    }
    void Fail(const char* name, const char* want) {
        ok = false;
        error = std::string("\"") + name + "\" is not " + want;
    }
    // `index` is the element's in an array, -1 for a member of its own.
    template <class T>
    T Keep_in(const char* name, int index, T x, const Valid_range& b) {
        if (double(x) >= b.lo && double(x) <= b.hi) return x;
        const T to = !std::isnan(b.repair) ? T(b.repair) : double(x) < b.lo ? T(b.lo) : T(b.hi);
        std::string label = index < 0 ? name : std::string(name) + "[" + std::to_string(index) + "]";
        repairs.push_back(label + " " + Value_text(x) + " -> " + Value_text(to));
        return to;
    }
    static bool Int_value(const Record_json& v, int32_t& out) {
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > uint64_t(std::numeric_limits<int32_t>::max())) return false;
            out = int32_t(u);
            return true;
        }
        if (!v.is_number_integer()) return false;
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
        out = int32_t(i);
        return true;
    }
    static bool Float_value(const Record_json& v, float& out) {
        if (!v.is_number()) return false;
        float f = v.is_number_float() ? v.get<float>() : float(v.get<double>());
        if (!std::isfinite(f)) return false;
        out = f;
        return true;
    }
    static bool Element(const Record_json& v, int32_t& out) { return Int_value(v, out); }
    static bool Element(const Record_json& v, float& out) { return Float_value(v, out); }
    static bool Element(const Record_json& v, bool& out) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    }
    const Record_json& j_;
};

// Walks the text with the JSON library's own parser, building nothing, to
// refuse what must not be built: nesting deeper than a record's two levels
// by far, and numbers beyond the float range, which the parser reports like
// a syntax fault.
class Pre_scan final : public nlohmann::json_sax<Record_json> {
public:
    static constexpr int max_depth = 8;
    Json_fault fault = Json_fault::syntax;
    std::string member;   // the top-level member being read

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Deeper(); }
    bool key(string_t& k) override {
        if (depth_ == 1) member = k;
        return true;
    }
    bool end_object() override { return Shallower(); }
    bool start_array(std::size_t) override { return Deeper(); }
    bool end_array() override { return Shallower(); }
    bool parse_error(std::size_t, const std::string&, const Record_json::exception& ex) override {
        fault = dynamic_cast<const Record_json::out_of_range*>(&ex) ? Json_fault::out_of_range : Json_fault::syntax;
        return false;
    }

private:
    bool Deeper() {
        if (++depth_ <= max_depth) return true;
        fault = Json_fault::too_deep;
        return false;
    }
    bool Shallower() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

bool Parse(const std::string& text, Record_json& j, std::string& error) {
    std::string member;
    switch (Parse_object(text, j, &member)) {
        case Json_fault::none: return true;
        case Json_fault::too_deep:
            error = "nested deeper than " + std::to_string(Pre_scan::max_depth) + " levels";
            return false;
        case Json_fault::out_of_range:
            error = !member.empty() ? "\"" + member + "\" is out of range" : "a number out of range";
            return false;
        case Json_fault::syntax: error = "not valid JSON"; return false;
        case Json_fault::not_object: error = "not a JSON object"; return false;
    }
    return false;
}

}  // namespace

Json_fault Parse_object(const std::string& text, Record_json& j, std::string* member) {
    Pre_scan scan;
    if (!Record_json::sax_parse(text, &scan)) {
        if (member) *member = scan.fault == Json_fault::out_of_range ? scan.member : std::string();
        return scan.fault;
    }
    j = Record_json::parse(text, nullptr, false);
    if (j.is_discarded()) return Json_fault::syntax;
    return j.is_object() ? Json_fault::none : Json_fault::not_object;
}

void Size_new_run_arrays(Save& s, const std::vector<float>& employ_price_base) {
    s.build_lvl.assign(build_count, 0);
    s.biz_rival.assign(build_count, 0);
    s.secur.assign(slave_type_count, 0);
    s.barracs_lvl.assign(slave_type_count, 0);
    s.train_lvl.assign(slave_type_count, 0);
    s.food_lvl.assign(slave_type_count, 0);
    s.slave_free.assign(slave_type_count, false);
    s.employ.assign(level_count, 0);
    s.ent_lvl.assign(enterprise_count, 0);
    s.ent_rival.assign(enterprise_count, 0);
    s.employ_price = employ_price_base;
    s.tech_lvl.assign(tech_count, 0);
    s.mods.assign(mod_count, false);
}

namespace {

template <class Record>
Record_json Write_fields(const Record& r) {
    Record_json j = Record_json::object();
    Each_field(r, Record::fields, [&](const char* name, const auto& value) { j[name] = value; });
    return j;
}

// Reads every listed member through the reader's method for its type, within
// the member's valid range; the rival arrays pad a short array with new
// draws, not with the defaults.
template <class Record, class Pad_rival>
void Read_fields(Reader& r, Record& into, const Pad_rival& pad_rival) {
    auto read = [&](const auto& field) {
        const char* name = field.name;
        auto& value = into.*field.member;
        using T = std::remove_reference_t<decltype(value)>;
        const Valid_range& b =
            Range_of(std::is_same_v<Record, Save> ? Valid_ranges_of_run() : Valid_ranges_of_player(), name);
        if constexpr (std::is_same_v<T, int32_t>)
            r.Int(name, value, b);
        else if constexpr (std::is_same_v<T, float>)
            r.Float(name, value, b);
        else if constexpr (std::is_same_v<T, bool>)
            r.Bool(name, value);
        else if constexpr (std::is_same_v<T, std::string>)
            r.String(name, value);
        else {
            using E = typename T::value_type;
            const std::string_view n = name;
            if constexpr (std::is_same_v<E, float>)
                if (n == "biz_rival" || n == "ent_rival")
                    return r.Array(name, value, b,
                                   [&](size_t i, float) { return pad_rival(n == "biz_rival", int(i)); });
            r.Array(name, value, b, [](size_t, E keep) { return keep; });
        }
    };
    std::apply([&](const auto&... field) { (read(field), ...); }, Record::fields);
}

// Members the record does not have are dropped; the phrase names each.
template <class Record>
void Note_unknown_members(const Record_json& j, std::vector<std::string>& repairs) {
    for (const auto& item : j.items()) {
        const std::string& key = item.key();   // a lambda cannot capture a structured binding everywhere
        bool known = false;
        std::apply([&](const auto&... field) { known = ((key == field.name) || ...); }, Record::fields);
        if (!known) repairs.push_back("unknown member " + Value_text(key) + " dropped");
    }
}

// Reads `text` over a copy of `into`; on success stores the copy and the notes.
template <class Record, class Pad_rival>
bool Read_whole(const std::string& text, Record& into, std::string& error, const Pad_rival& pad_rival,
                Read_notes* notes) {
    Record_json j;
    if (!Parse(text, j, error)) return false;
    Record rec = into;
    Reader r(j);
    Read_fields(r, rec, pad_rival);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    Note_unknown_members<Record>(j, r.repairs);
    if (notes) {
        notes->missing = std::move(r.missing);
        notes->repairs = std::move(r.repairs);
        notes->last_time_unreadable = false;
        if constexpr (std::is_same_v<Record, Save>)
            notes->last_time_unreadable = j.contains("last_time") && !Parse_local_time(rec.last_time);
    }
    into = std::move(rec);
    return true;
}

}  // namespace

std::span<const Valid_range> Valid_ranges_of_run() { return run_ranges; }
std::span<const Valid_range> Valid_ranges_of_player() { return player_ranges; }

Record_json To_json(const Save& s) { return Write_fields(s); }
Record_json To_json(const Save_main& m) { return Write_fields(m); }

std::string Save_text(const Save& s) { return To_json(s).dump(); }
std::string Save_text(const Save_main& m) { return To_json(m).dump(); }

bool Read_record(const std::string& text, Save& into, std::string& error,
                 const std::function<float(bool, int)>& pad_rival, Read_notes* notes) {
    return Read_whole(text, into, error, pad_rival, notes);
}

bool Read_record(const std::string& text, Save_main& into, std::string& error, Read_notes* notes) {
    return Read_whole(text, into, error, [](bool, int) { return 0.0f; }, notes);
}
