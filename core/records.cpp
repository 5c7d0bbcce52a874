#include "core/records.h"

#include <cmath>
#include <limits>

#include "text/txt.h"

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

Record_json To_json(const Save& s) {
    Record_json j;
    j["time"] = s.time;
    j["money"] = s.money;
    j["target"] = s.target;
    j["prev_run"] = s.prev_run;
    j["prev_train_1"] = s.prev_train_1;
    j["prev_train_2"] = s.prev_train_2;
    j["terror"] = s.terror;
    j["diff_num"] = s.diff_num;
    j["time_minutes"] = s.time_minutes;
    j["mount_for_bankrot"] = s.mount_for_bankrot;
    j["liber_global"] = s.liber_global;
    j["tax"] = s.tax;
    j["progress"] = s.progress;
    j["build_lvl"] = s.build_lvl;
    j["secur"] = s.secur;
    j["barracs_lvl"] = s.barracs_lvl;
    j["train_lvl"] = s.train_lvl;
    j["food_lvl"] = s.food_lvl;
    j["employ"] = s.employ;
    j["ent_lvl"] = s.ent_lvl;
    j["tech_lvl"] = s.tech_lvl;
    j["employ_price"] = s.employ_price;
    j["ent_rival"] = s.ent_rival;
    j["biz_rival"] = s.biz_rival;
    j["mods"] = s.mods;
    j["slave_free"] = s.slave_free;
    j["rez_done"] = s.rez_done;
    j["biz_manag"] = s.biz_manag;
    j["ent_manag"] = s.ent_manag;
    j["last_time"] = s.last_time;
    return j;
}

Record_json To_json(const Save_main& m) {
    Record_json j;
    j["game_time"] = m.game_time;
    j["prem_val"] = m.prem_val;
    j["review_status"] = m.review_status;
    j["share_status"] = m.share_status;
    j["inst_status"] = m.inst_status;
    j["ads_target_num"] = m.ads_target_num;
    j["ads_num"] = m.ads_num;
    j["start_mess_done"] = m.start_mess_done;
    j["learn_done"] = m.learn_done;
    j["mods_open"] = m.mods_open;
    return j;
}

std::string Save_text(const Save& s) { return To_json(s).dump(); }
std::string Save_text(const Save_main& m) { return To_json(m).dump(); }

bool Read_record(const std::string& text, Save& into, std::string& error,
                 const std::function<float(bool, int)>& pad_rival, std::vector<std::string>* missing) {
    Record_json j;
    if (!Parse(text, j, error)) return false;
    Save s = into;
    Reader r(j);
    r.Int("time", s.time);
    r.Int("money", s.money);
    r.Int("target", s.target);
    r.Int("prev_run", s.prev_run);
    r.Int("prev_train_1", s.prev_train_1);
    r.Int("prev_train_2", s.prev_train_2);
    r.Int("terror", s.terror);
    r.Int("diff_num", s.diff_num);
    r.Int("time_minutes", s.time_minutes);
    r.Int("mount_for_bankrot", s.mount_for_bankrot);
    r.Float("liber_global", s.liber_global);
    r.Float("tax", s.tax);
    r.Float("progress", s.progress);
    r.Array("build_lvl", s.build_lvl);
    r.Array("secur", s.secur);
    r.Array("barracs_lvl", s.barracs_lvl);
    r.Array("train_lvl", s.train_lvl);
    r.Array("food_lvl", s.food_lvl);
    r.Array("employ", s.employ);
    r.Array("ent_lvl", s.ent_lvl);
    r.Array("tech_lvl", s.tech_lvl);
    r.Array("employ_price", s.employ_price);
    r.Array("ent_rival", s.ent_rival, [&](size_t i, float) { return pad_rival(false, int(i)); });
    r.Array("biz_rival", s.biz_rival, [&](size_t i, float) { return pad_rival(true, int(i)); });
    r.Array("mods", s.mods);
    r.Array("slave_free", s.slave_free);
    r.Bool("rez_done", s.rez_done);
    r.Bool("biz_manag", s.biz_manag);
    r.Bool("ent_manag", s.ent_manag);
    r.String("last_time", s.last_time);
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
    r.Int("game_time", m.game_time);
    r.Int("prem_val", m.prem_val);
    r.Int("review_status", m.review_status);
    r.Int("share_status", m.share_status);
    r.Int("inst_status", m.inst_status);
    r.Int("ads_target_num", m.ads_target_num);
    r.Int("ads_num", m.ads_num);
    r.Bool("start_mess_done", m.start_mess_done);
    r.Bool("learn_done", m.learn_done);
    r.Array("mods_open", m.mods_open);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    into = std::move(m);
    return true;
}
