#include "core/records.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/time_text.h"
#include "core/vocabulary.h"

namespace {

// The values the game can produce, per member: a stored value outside them
// is put back to the nearest end on load. For an array the bounds hold for
// every element. Members not listed take any value of their type (money may
// be negative; `terror` counts down without a floor).
struct Bounds {
    double lo, hi;
};
template <class Record, class T>
struct Valid_range {
    T Record::*member;
    Bounds bounds;
};
template <class Record, class T>
Valid_range(T Record::*, Bounds) -> Valid_range<Record, T>;

constexpr double unbounded = std::numeric_limits<double>::infinity();
constexpr Bounds any_value{-unbounded, unbounded};
constexpr Bounds count{0, unbounded};   // counts, levels and guards

template <class Record>
struct Ranges;
template <>
struct Ranges<Save> {
    static constexpr std::tuple table{
        Valid_range{&Save::time, count},
        Valid_range{&Save::target, Bounds{0, goal_count - 1}},
        Valid_range{&Save::prev_run, count},
        Valid_range{&Save::prev_train_1, count},
        Valid_range{&Save::prev_train_2, count},
        Valid_range{&Save::diff_num, Bounds{0, difficulty_count - 1}},
        Valid_range{&Save::time_minutes, count},
        Valid_range{&Save::mount_for_bankrot, Bounds{0, New_run::months_to_bankruptcy}},
        Valid_range{&Save::progress, count},   // no upper end: 100 or more is abolition
        Valid_range{&Save::build_lvl, count},
        Valid_range{&Save::secur, count},
        Valid_range{&Save::barracs_lvl, count},
        Valid_range{&Save::train_lvl, count},
        Valid_range{&Save::food_lvl, count},
        Valid_range{&Save::employ, count},
        Valid_range{&Save::ent_lvl, count},
        Valid_range{&Save::tech_lvl, count},
    };
};
template <>
struct Ranges<Save_main> {
    static constexpr std::tuple table{
        Valid_range{&Save_main::game_time, count},
        Valid_range{&Save_main::prem_val, count},
        Valid_range{&Save_main::review_status, count},
        Valid_range{&Save_main::share_status, count},
        Valid_range{&Save_main::inst_status, count},
        Valid_range{&Save_main::ads_target_num, count},
        Valid_range{&Save_main::ads_num, count},
    };
};

template <class Record, class T>
constexpr Bounds Bounds_of(T Record::*member) {
    Bounds b = any_value;
    std::apply(
        [&](const auto&... range) {
            auto match = [&](const auto& r) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(r.member)>, T Record::*>)
                    if (r.member == member) b = r.bounds;
            };
            (match(range), ...);
        },
        Ranges<Record>::table);
    return b;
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

    void Int(const char* name, int32_t& f, Bounds b) {
        const Record_json* v = Find(name);
        if (!v) return;
        if (!Int_value(*v, f)) return Fail(name, "a 32-bit integer");
        f = Keep_in(name, -1, f, b);
    }
    void Float(const char* name, float& f, Bounds b) {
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
    void Array(const char* name, std::vector<T>& f, Bounds b, Pad pad) {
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
    T Keep_in(const char* name, int index, T x, Bounds b) {
        if (double(x) >= b.lo && double(x) <= b.hi) return x;
        T to = double(x) < b.lo ? T(b.lo) : T(b.hi);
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
        const Bounds b = Bounds_of(field.member);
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
