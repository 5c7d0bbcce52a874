/*
 * Values live in two layers: Set and Delete calls wait in a held map, where an empty optional
 * marks a deletion, until Commit folds them into the committed map. Reads try the held layer
 * first, so a caller sees its own uncommitted changes. Delete_all only raises a flag that hides
 * the committed map until the next commit. History rows go through a row log that the same Commit
 * settles.
 */
#pragma once
// An in-memory store with the same held-writes-then-commit behaviour as the
// SQLite one, so a test can see what a crash before Commit would lose.

#include <map>
#include <optional>

#include "engine/row_log.h"
#include "engine/services.h"

class Memory_prefs : public engine::Prefs {
public:
    bool Has(const std::string& key) const override { return Find(key) != nullptr; }
    int32_t Get_int(const std::string& key, int32_t fallback = 0) const override {
        auto* v = Find(key);
        // A value held as the other type gives the fallback, just as a missing key does.
        return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : fallback;
    }
    std::string Get_string(const std::string& key, const std::string& fallback = {}) const override {
        auto* v = Find(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : fallback;
    }
    void Set_int(const std::string& key, int32_t value) override { Hold(key, Value(value)); }
    void Set_string(const std::string& key, const std::string& value) override { Hold(key, Value(value)); }
    void Delete(const std::string& key) override { held_[key] = std::nullopt; }
    void Delete_all() override {
        held_.clear();
        clear_all_ = true;
        rows_.Clear();
    }
    void Append_row(int32_t month, const std::string& text, int32_t keep) override { rows_.Append(month, text, keep); }
    std::vector<Row> Rows() const override { return rows_.Rows(); }
    void Delete_rows() override { rows_.Clear(); }
    // As the file's store: nothing held, nothing written, and no commit counted.
    bool Commit() override {
        if (!Pending()) return true;
        rows_.Settle();
        // The clear comes before the held changes, so a key set after Delete_all survives the
        // commit.
        if (clear_all_) committed.clear();
        for (auto& [k, v] : held_) {
            if (v) committed[k] = *v;
            else committed.erase(k);
        }
        held_.clear();
        clear_all_ = false;
        ++commits;
        return true;
    }
    std::map<std::string, Value> All() const override {
        std::map<std::string, Value> out = clear_all_ ? std::map<std::string, Value>{} : committed;
        for (auto& [k, v] : held_) {
            if (v) out[k] = *v;
            else out.erase(k);
        }
        return out;
    }
    bool Pending() const { return !held_.empty() || clear_all_ || rows_.Pending(); }

    std::map<std::string, Value> committed;   // what a restart would find
    int commits = 0;
    std::vector<Row> Committed_rows() const { return rows_.Committed(); }   // what a restart would find

private:
    void Hold(const std::string& key, Value value) {
        // Writing back the committed value drops the held change: with 5 committed, setting 6 and
        // then 5 leaves nothing held for that key. After Delete_all the committed value is about
        // to go, so even an equal one must be held.
        if (!clear_all_)
            if (auto it = committed.find(key); it != committed.end() && it->second == value) {
                held_.erase(key);
                return;
            }
        held_[key] = std::move(value);
    }
    const Value* Find(const std::string& key) const {
        // A held deletion ends the search here; falling through would bring the committed value
        // back.
        if (auto it = held_.find(key); it != held_.end()) return it->second ? &*it->second : nullptr;
        if (clear_all_) return nullptr;
        auto it = committed.find(key);
        return it == committed.end() ? nullptr : &it->second;
    }
    std::map<std::string, std::optional<Value>> held_;
    bool clear_all_ = false;
    engine::Row_log rows_;
};
