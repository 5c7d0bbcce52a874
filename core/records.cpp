#include "core/records.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "core/vocabulary.h"

namespace {

// Member-by-member reader that stops at the first fault.
class Reader {
public:
    explicit Reader(const Record_json& j) : j_(j) {}
    bool ok = true;
    std::string error;
    std::vector<std::string> missing;

    void Int(const char* name, int32_t& f) {
        const Record_json* v = Find(name);
        if (!v) return;
        if (!Int_value(*v, f)) Fail(name, "a 32-bit integer");
    }
    void Float(const char* name, float& f) {
        const Record_json* v = Find(name);
        if (!v) return;
        if (!Float_value(*v, f)) Fail(name, "a number");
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
    void Array(const char* name, std::vector<T>& f, Pad pad) {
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
            out[i] = x;
        }
        f = std::move(out);
    }
    template <class T>
    void Array(const char* name, std::vector<T>& f) {
        Array(name, f, [](size_t, T keep) { return keep; });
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

bool Parse(const std::string& text, Record_json& j, std::string& error) {
    j = Record_json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

}  // namespace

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

// Reads every listed member through the reader's method for its type; the
// rival arrays pad a short array with new draws, not with the defaults.
template <class Record, class Pad_rival>
void Read_fields(Reader& r, Record& into, const Pad_rival& pad_rival) {
    Each_field(into, Record::fields, [&](const char* name, auto& value) {
        using T = std::remove_reference_t<decltype(value)>;
        if constexpr (std::is_same_v<T, int32_t>)
            r.Int(name, value);
        else if constexpr (std::is_same_v<T, float>)
            r.Float(name, value);
        else if constexpr (std::is_same_v<T, bool>)
            r.Bool(name, value);
        else if constexpr (std::is_same_v<T, std::string>)
            r.String(name, value);
        else if constexpr (std::is_same_v<T, std::vector<float>>) {
            const std::string_view n = name;
            if (n == "biz_rival" || n == "ent_rival")
                r.Array(name, value, [&](size_t i, float) { return pad_rival(n == "biz_rival", int(i)); });
            else
                r.Array(name, value);
        } else
            r.Array(name, value);
    });
}

}  // namespace

Record_json To_json(const Save& s) { return Write_fields(s); }
Record_json To_json(const Save_main& m) { return Write_fields(m); }

std::string Save_text(const Save& s) { return To_json(s).dump(); }
std::string Save_text(const Save_main& m) { return To_json(m).dump(); }

bool Read_record(const std::string& text, Save& into, std::string& error,
                 const std::function<float(bool, int)>& pad_rival, std::vector<std::string>* missing) {
    Record_json j;
    if (!Parse(text, j, error)) return false;
    Save s = into;
    Reader r(j);
    Read_fields(r, s, pad_rival);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    if (missing) *missing = std::move(r.missing);
    into = std::move(s);
    return true;
}

bool Read_record(const std::string& text, Save_main& into, std::string& error) {
    Record_json j;
    if (!Parse(text, j, error)) return false;
    Save_main m = into;
    Reader r(j);
    Read_fields(r, m, [](bool, int) { return 0.0f; });
    if (!r.ok) {
        error = r.error;
        return false;
    }
    into = std::move(m);
    return true;
}
