/*
 * Replaces engine services with in-memory objects, so a test decides what the game is told and can
 * look up what it asked for. Control runs through public fields: a test sets answers and switches
 * such as writes_work beforehand, and reads lists such as links or captures afterwards. The random
 * sources differ in what happens without a scripted answer: Scripted_random throws, while
 * Queued_random falls back on a seeded engine. Memory_backups works on a store it does not own,
 * which must outlive it.
 */
#pragma once
// Test doubles: a manual wall clock, seeded and scripted random sources,
// silent audio and a fixed OS.

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <utility>
#include <optional>
#include <vector>
#include <random>
#include <stdexcept>

#include "engine/services.h"
#include "platform/system_services.h"

// Time stands still until a test calls Advance or assigns now. Advance changes only unix_seconds
// and leaves the rest of now as it was.
class Manual_clock : public engine::Wall_clock {
public:
    explicit Manual_clock(engine::Local_time t = {1766400000, 0}) : now(t) {}
    engine::Local_time Now() const override { return now; }
    void Advance(int64_t seconds) { now.unix_seconds += seconds; }
    engine::Local_time now;
};

// The platform's own random engine, so a seed draws the same numbers in the
// tests, the console and the benchmarks.
class Seeded_random : public platform::Random {
public:
    // The default seed is fixed, so a test that names none still repeats the same draws on each
    // run.
    explicit Seeded_random(uint64_t seed = 1) : platform::Random(seed) {}
};

// Gives the queued answers in order; a draw beyond the script is a test error.
class Scripted_random : public engine::Random_source {
public:
    // Floats and ints wait in separate queues, so a script need not follow how the two kinds of
    // draw interleave, only the order within each kind.
    std::deque<float> floats;
    std::deque<int32_t> ints;
    float Range(float a, float b) override {
        if (floats.empty()) throw std::logic_error("unscripted float draw");
        float v = floats.front();
        floats.pop_front();
        // An answer outside the asked range is pulled to the nearer end: a scripted 5 for a range
        // of 0 to 3 comes back as 3.
        return v < a ? a : v > b ? b : v;
    }
    int32_t Range(int32_t a, int32_t b) override {
        if (ints.empty()) throw std::logic_error("unscripted int draw");
        int32_t v = ints.front();
        ints.pop_front();
        return v < a ? a : v > b ? b : v;
    }
};

// Queued answers first, each kind in its own queue (an empty optional lets
// the seeded engine answer that draw); then the seeded engine. Every draw's
// range is logged, so a test can check what was asked.
class Queued_random : public engine::Random_source {
public:
    explicit Queued_random(uint64_t seed = 1) : seeded(seed) {}
    struct Asked {
        // Both kinds share one log, in draw order. Int bounds are stored as float, which is exact
        // only up to 2^24: 16777217 is logged as 16777216.
        bool is_float;
        float a, b;
    };
    std::deque<std::optional<float>> floats;
    std::deque<std::optional<int32_t>> ints;
    std::vector<Asked> asked;
    float Range(float a, float b) override {
        asked.push_back({true, a, b});
        std::optional<float> v;
        // The entry is popped even when it is an empty optional, so the entries behind it stay
        // matched to the later draws.
        if (!floats.empty()) v = floats.front(), floats.pop_front();
        // A queued answer is clamped to the range and does not advance the seeded engine, whose
        // sequence resumes where it stopped.
        return v ? (*v < a ? a : *v > b ? b : *v) : seeded.Range(a, b);
    }
    int32_t Range(int32_t a, int32_t b) override {
        asked.push_back({false, float(a), float(b)});
        std::optional<int32_t> v;
        if (!ints.empty()) v = ints.front(), ints.pop_front();
        return v ? (*v < a ? a : *v > b ? b : *v) : seeded.Range(a, b);
    }
    platform::Random seeded;
};

// Holds one current sound: a new Play replaces the last. Nothing ends by itself, so a source
// counts as playing until it is stopped or replaced.
class Silent_audio : public engine::Audio {
public:
    void Play(engine::Sound_source& s) override {
        // Logged whatever music_on and sound_on say, so played shows what was requested, not what
        // would be heard.
        played.push_back(s.clip);
        playing = &s;
    }
    void Stop(engine::Sound_source& s) override {
        // Stopping a source that another has already replaced must not silence the newer one.
        if (playing == &s) playing = nullptr;
    }
    bool Is_playing(const engine::Sound_source& s) const override { return playing == &s; }
    void Set_music_on(bool on) override { music_on = on; }
    void Set_sound_on(bool on) override { sound_on = on; }
    void Set_music_volume(float v) override { music_volume = v; }
    void Set_sound_volume(float v) override { sound_volume = v; }
    std::vector<std::string> played;
    const engine::Sound_source* playing = nullptr;
    bool music_on = true, sound_on = true;
    float music_volume = 1, sound_volume = 1;
};

// Files live in a map that Write_file fills and Read_file reads by exact path. Resources are a
// separate map, so a written file is not found as a resource.
class Fixed_os : public engine::Os {
public:
    bool Open_link(const std::string& url) override {
        // Recorded before the answer, so a refused link is still listed.
        links.push_back(url);
        return links_open;
    }
    std::string App_id() const override { return "com.chainhold.game"; }
    std::string Version() const override { return "test"; }
    std::string Data_folder() const override { return folder; }
    bool Write_file(const std::string& path, const std::string& bytes) override {
        // A refused write leaves any earlier content under that path in place.
        if (!writes_work) return false;
        files[path] = bytes;
        return true;
    }
    struct Shared {
        std::string path, subject, message;
    };
    bool Share_file(const std::string& path, const std::string& subject, const std::string& message) override {
        // The path is not looked up in files; the request is noted even when shares_work makes it
        // fail.
        shares.push_back({path, subject, message});
        return shares_work;
    }
    bool Share_kept_file() const override { return share_keeps_file; }
    std::optional<std::string> Read_file(const std::string& path) const override {
        auto it = files.find(path);
        // A missing file gives nullopt, which a caller can tell from a file that exists but is
        // empty.
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> Read_resource(const std::string& name) const override {
        auto it = resources.find(name);
        if (it == resources.end()) return std::nullopt;
        return it->second;
    }
    bool Make_folder(const std::string& path) override {
        // Only noted: Write_file does not require the folder to have been made.
        folders.push_back(path);
        return true;
    }
    std::string System_language() const override { return language; }
    std::string Decimal_separator() const override { return separator; }
    std::string language = "en";
    std::string separator = ".";
    std::string folder = "/data";
    std::vector<std::string> links;
    bool links_open = true, writes_work = true, shares_work = true, share_keeps_file = true;
    // The length is spelled out: the 8-byte PNG signature and 9 bytes of plain text make 17. It
    // has a PNG's opening but no image data.
    std::map<std::string, std::string> files, resources{{"Screen", std::string("\x89PNG\r\n\x1a\n-picture-", 17)}};
    std::vector<Shared> shares;
    std::vector<std::string> folders;
};

// Backup generations as copies of a store's committed rows, newest first;
// the rotation itself is the platform's and is tested there.
class Memory_backups : public engine::Backups {
public:
    explicit Memory_backups(engine::Prefs& prefs) : prefs(prefs) {}
    // Names come from a counter that only rises (copy-1, copy-2), so they stay distinct. A refused
    // Keep uses up no number and adds no copy.
    bool Keep(const engine::Local_time& now) override {
        if (!keeps_work) return false;
        // The committed state: what a new store over the same rows would read.
        copies.insert(copies.begin(), {"copy-" + std::to_string(++made), now, committed_rows(), prefs.Rows()});
        return true;
    }
    std::vector<engine::Backup_copy> List() const override { return copies; }
    bool Restore(const std::string& name) override {
        for (auto& c : copies)
            if (c.name == name) {
                // Cleared first, so keys set since the copy was made do not survive the restore.
                // An unknown name never gets this far and leaves the store as it was.
                prefs.Delete_all();
                for (auto& [k, v] : c.rows) {
                    // The type held by each value picks the setter, so an int is restored as an
                    // int and not as text.
                    if (std::holds_alternative<int32_t>(v)) prefs.Set_int(k, std::get<int32_t>(v));
                    else prefs.Set_string(k, std::get<std::string>(v));
                }
                prefs.Delete_rows();
                for (auto& r : c.history) prefs.Append_row(r.month, r.text, std::numeric_limits<int32_t>::max());
                // The commit's own result is returned, so false can mean a failed commit as well
                // as an unknown name.
                return prefs.Commit();
            }
        return false;
    }
    std::string Last_error() const override { return "no such copy"; }
    // Replaceable, so a test can supply the rows that count as committed. The default captures
    // this, so a copied object would still call into the first one.
    std::function<std::map<std::string, engine::Prefs::Value>()> committed_rows = [this] { return prefs.All(); };
    engine::Prefs& prefs;
    std::vector<engine::Backup_copy> copies;
    bool keeps_work = true;
    int made = 0;
};

class Memory_clipboard : public engine::Clipboard {
public:
    bool Set_text(const std::string& t) override {
        // A refused copy keeps the earlier text.
        if (!works) return false;
        text = t;
        return true;
    }
    std::optional<std::string> Text() const override {
        // Empty text reads as nothing there, so setting an empty string looks the same as never
        // having copied.
        if (text.empty()) return std::nullopt;
        return text;
    }
    std::string text;
    bool works = true;
};

class Fixed_screen : public engine::Screen {
public:
    Fixed_screen(int w = 1080, int h = 1920) : w(w), h(h) {}
    int Width_px() const override { return w; }
    int Height_px() const override { return h; }
    // Notes the path and reports success without producing a file.
    bool Capture(const std::string& path) override {
        captures.push_back(path);
        return true;
    }
    int w, h;
    std::vector<std::string> captures;
};

// An advertising service the test drives: it answers what the test set and
// records what the game asked for.
class Scripted_ads : public engine::Ads {
public:
    void Initialize() override { ++initialized; }
    void Load_rewarded(const std::string& unit) override {
        rewarded_units.push_back(unit);
        // With load_at_once off the request leaves no advert ready, even if one was before; the
        // test can set rewarded_loaded later to mimic a slow load.
        rewarded_loaded = load_at_once;
    }
    bool Rewarded_loaded() const override { return rewarded_loaded; }
    void Show_rewarded() override {
        // A show with nothing loaded is ignored and not counted. Showing grants no reward by
        // itself; that takes Earn.
        if (!rewarded_loaded) return;
        ++rewarded_shown;
        rewarded_loaded = false;   // a shown advert is used up
    }
    // Reads and clears in one step, so an earned reward is paid once. Two calls to Earn before a
    // take still give one.
    bool Take_reward() override { return std::exchange(reward_pending, false); }
    void Load_interstitial(const std::string& unit) override {
        interstitial_units.push_back(unit);
        interstitial_loaded = load_at_once;
    }
    bool Interstitial_loaded() const override { return interstitial_loaded; }
    void Show_interstitial() override {
        if (!interstitial_loaded) return;
        ++interstitials_shown;
        // Used up as well, so the next show needs a new load.
        interstitial_loaded = false;
    }
    bool Enabled() const override { return true; }

    // The test's side: the player watched the shown advert to the end.
    void Earn() { reward_pending = true; }

    bool load_at_once = true;
    bool rewarded_loaded = false, interstitial_loaded = false, reward_pending = false;
    int initialized = 0, rewarded_shown = 0, interstitials_shown = 0;
    std::vector<std::string> rewarded_units, interstitial_units;
};
