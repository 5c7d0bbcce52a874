// History rows as stored: one compact JSON object a month. Floats are written
// as the shortest text that reads back to the same float.

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/away.h"
#include "core/shortest_text.h"

namespace {

// False leaves out untouched. The range is tested on 64 bits before narrowing, so 2147483648 is
// turned down rather than wrapped.
bool Int_of(const nlohmann::json& j, const char* name, int32_t& out) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return false;
    const int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = int32_t(v);
    return true;
}

// Takes an integer as well as a fraction. Unlike Int_of it writes out before the finite test, so a
// caller must drop the value on false.
bool Float_of(const nlohmann::json& j, const char* name, float& out) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    return std::isfinite(out);
}

}  // namespace

// The member names must match those Read_history_row looks up. The month is not in the text; the
// reader takes it from the stored row.
std::string History_text(const History_row& r) {
    const Estate_figures& f = r.figures;
    std::string s = "{\"money\":" + std::to_string(f.money) + ",\"balance\":" + std::to_string(r.balance) +
                    ",\"slaves\":[";
    for (size_t t = 0; t < f.slaves.size(); ++t) s += (t ? "," : "") + std::to_string(f.slaves[t]);
    s += "],\"guards\":" + std::to_string(f.guards) + ",\"rebels\":" + Shortest_text(r.rebels) +
         ",\"escapes\":" + std::to_string(r.escapes) + ",\"promotions\":" + std::to_string(r.promotions) +
         ",\"progress\":" + Shortest_text(f.progress) + ",\"rebellion\":" + (r.rebellion ? "true" : "false") + "}";
    return s;
}

std::optional<History_row> Read_history_row(const engine::Prefs::Row& stored) {
    const nlohmann::json j = nlohmann::json::parse(stored.text, nullptr, false);
    // With exceptions off, a text that does not parse gives a discarded value, which is no object,
    // so it ends here too.
    if (!j.is_object()) return std::nullopt;
    History_row r;
    r.month = stored.month;
    Estate_figures& f = r.figures;
    auto slaves = j.find("slaves");
    // The count must match exactly, so a row stored with another number of slave types reads as
    // nothing.
    if (slaves == j.end() || !slaves->is_array() || slaves->size() != f.slaves.size()) return std::nullopt;
    for (size_t t = 0; t < f.slaves.size(); ++t) {
        const nlohmann::json& v = (*slaves)[t];
        // The type is tested first because get throws on a string or an array.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        f.slaves[t] = int32_t(v.get<int64_t>());
    }
    auto rebellion = j.find("rebellion");
    if (rebellion == j.end() || !rebellion->is_boolean()) return std::nullopt;
    r.rebellion = rebellion->get<bool>();
    // One missing or unfit member drops the whole row, so half-filled figures do not reach the
    // caller.
    if (!Int_of(j, "money", f.money) || !Int_of(j, "balance", r.balance) || !Int_of(j, "guards", f.guards) ||
        !Float_of(j, "rebels", r.rebels) || !Int_of(j, "escapes", r.escapes) ||
        !Int_of(j, "promotions", r.promotions) || !Float_of(j, "progress", f.progress))
        return std::nullopt;
    return r;
}
