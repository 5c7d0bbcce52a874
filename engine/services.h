#pragma once
// What the game needs from the platform, as interfaces. The platform layer
// implements them (SQLite, SDL2, the OS); tests use the doubles in tests/support.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The persistent key-value store: int and string values under string keys.
// Writes are held until Commit, which lands all of them or none.
class Prefs {
public:
    using Value = std::variant<int32_t, std::string>;
    virtual ~Prefs() = default;
    virtual bool Has(const std::string& key) const = 0;
    virtual int32_t Get_int(const std::string& key, int32_t fallback = 0) const = 0;
    virtual std::string Get_string(const std::string& key, const std::string& fallback = {}) const = 0;
    virtual void Set_int(const std::string& key, int32_t value) = 0;
    virtual void Set_string(const std::string& key, const std::string& value) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void Delete_all() = 0;
    // Lands every held write in one transaction; false (with the store's own
    // message) when it could not, in which case the writes stay held.
    virtual bool Commit() = 0;
    virtual std::string Last_error() const { return {}; }
    // Every key with its value as reads see it now, ordered by key.
    virtual std::map<std::string, Value> All() const = 0;

    // ---- The run's history: one row a game month, kept apart from the keys ----
    // Appends and deletions are held like every write and land in the same
    // Commit; a row with a month already stored replaces it. After a commit
    // only the newest `keep` rows remain. Reads see held changes too.
    struct Row {
        int32_t month = 0;
        std::string text;
        friend bool operator==(const Row&, const Row&) = default;
    };
    virtual void Append_row(int32_t month, const std::string& text, int32_t keep) = 0;
    virtual std::vector<Row> Rows() const = 0;   // oldest first
    virtual void Delete_rows() = 0;               // Delete_all deletes them too
};

// A moment of local time: seconds since the Unix epoch and the UTC offset in
// force there.
struct Local_time {
    int64_t unix_seconds = 0;
    int32_t utc_offset_seconds = 0;
};

class Wall_clock {
public:
    virtual ~Wall_clock() = default;
    virtual Local_time Now() const = 0;
};

class Random_source {
public:
    virtual ~Random_source() = default;
    virtual float Range(float a, float b) = 0;   // both ends possible
    virtual int32_t Range(int32_t a, int32_t b) = 0;   // a..b inclusive
};

// A sound source plays one clip at a time; playing another cuts it off.
struct Sound_source {
    std::string clip;
    bool loop = false;
    bool music = false;   // music is switched apart from interface sounds
    int id = 0;           // set by the audio service on first use
};

class Audio {
public:
    virtual ~Audio() = default;
    virtual void Play(Sound_source& source) = 0;
    virtual void Stop(Sound_source& source) = 0;
    virtual bool Is_playing(const Sound_source& source) const = 0;
    virtual void Set_music_on(bool on) = 0;
    virtual void Set_sound_on(bool on) = 0;
    // Loudness from 0 (silent) to 1 (as made), apart from the switches.
    virtual void Set_music_volume(float) {}
    virtual void Set_sound_volume(float) {}
};

// An advertising service: one rewarded and one interstitial advert, each
// loaded for a unit identifier with a default request. Everything here is
// called on the main thread, and the reward reaches the game there too: a
// service whose network reports on other threads queues the event until
// Take_reward is asked.
class Ads {
public:
    virtual ~Ads() = default;
    virtual void Initialize() = 0;   // idempotent; the completion needs no answer
    virtual void Load_rewarded(const std::string& unit_id) = 0;
    virtual bool Rewarded_loaded() const = 0;
    virtual void Show_rewarded() = 0;   // ignored unless loaded
    // True once for each rewarded advert watched to the end; an advert closed
    // early never earns one.
    virtual bool Take_reward() = 0;
    virtual void Load_interstitial(const std::string& unit_id) = 0;
    virtual bool Interstitial_loaded() const = 0;
    virtual void Show_interstitial() = 0;   // ignored unless loaded
    virtual bool Enabled() const = 0;
};

class Os {
public:
    virtual ~Os() = default;
    virtual bool Open_link(const std::string& url) = 0;
    virtual std::string App_id() const = 0;
    virtual std::string Version() const = 0;
    virtual std::string Data_folder() const = 0;
    virtual bool Write_file(const std::string& path, const std::string& bytes) = 0;
    // Hands a file the game wrote to the player to keep where the player's
    // files are out of the game's reach (a web page: a download); true once
    // offered. Elsewhere the file is already where the player finds it: false.
    virtual bool Offer_file(const std::string& /*path*/) { return false; }
    // A file the game wrote as its messages name it to the player: the path,
    // or on a web page the name of the download.
    virtual std::string Shown_path(const std::string& path) const { return path; }
    // A file's bytes, or nothing when it cannot be read.
    virtual std::optional<std::string> Read_file(const std::string&) const { return std::nullopt; }
    // Asks the player to choose a file to read, where the player's files are
    // out of the game's reach (a web page): true when the choice opened, and
    // `chosen` gets the file's bytes if one is chosen. Elsewhere false: the
    // game reads its own path.
    virtual bool Choose_file(std::function<void(std::string)> /*chosen*/) { return false; }
    // Hands the file to the system's share mechanism; true once a share has
    // really started (a desktop can only say its handler was asked).
    virtual bool Share_file(const std::string& path, const std::string& subject,
                            const std::string& message) = 0;
    // Whether the last share left the file where the player finds it under
    // the name Shown_path gives (a desktop's folder, a download), rather than
    // handing it only to the system's share sheet, which keeps nothing.
    virtual bool Share_kept_file() const { return true; }
    // A picture shipped with the game, by name ("Screen"): its bytes, or
    // nothing when it is missing.
    virtual std::optional<std::string> Read_resource(const std::string& name) const = 0;
    // Makes a folder (and its parents); true when it exists afterwards.
    virtual bool Make_folder(const std::string& path) = 0;
    // The system language as an ISO 639 code in lower case ("en", "ru", "sr" ...).
    virtual std::string System_language() const = 0;
    virtual std::string Decimal_separator() const = 0;
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual int Width_px() const = 0;
    virtual int Height_px() const = 0;
    virtual bool Capture(const std::string& path) = 0;
};

// Generations of the store kept beside it, each a whole copy of one
// committed state, so a bad moment of play or a damaged file costs little.
struct Backup_copy {
    std::string name;    // the generation's own, for Restore
    Local_time made;     // when it was kept
    std::map<std::string, Prefs::Value> rows;   // what the store held then
    std::vector<Prefs::Row> history;            // and the run's months
};

// What the store had to do when it opened, so the game can tell the player in
// the player's language: the reason, where the old file was kept and which
// backup the store was filled from.
struct Store_recovery {
    enum class Kind {
        none,
        damaged_new,           // unreadable, kept aside; a new store
        damaged_restored,      // unreadable, kept aside; filled from a backup
        empty_restored,        // no run and no player: filled from a backup
        unwritable_copied,     // read but refused writes: goes on from a copy of it
        unwritable_restored,   // ... the copy failed: filled from a backup
        unwritable_new,        // ... and no backup: a new store
    };
    Kind kind = Kind::none;
    std::string why, kept_at, restored_from;
};

class Backups {
public:
    virtual ~Backups() = default;
    // Keeps the store's committed state (not the held writes) as a new
    // generation made at `now`, dropping those past their time; false with
    // the reason in Last_error.
    virtual bool Keep(const Local_time& now) = 0;
    // The generations that can be read whole, newest first.
    virtual std::vector<Backup_copy> List() const = 0;
    // The store's contents become the generation's, in one commit; false with
    // the reason in Last_error, and the store unchanged.
    virtual bool Restore(const std::string& name) = 0;
    virtual std::string Last_error() const { return {}; }
};

// The system's clipboard, for text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool Set_text(const std::string& text) = 0;
    virtual std::optional<std::string> Text() const = 0;   // nothing when empty or unreadable
};

// How much room a text takes when drawn, for the layouts that size a box
// around a text (a window as tall as its message). Screen pixels, as drawn.
class Text_metrics {
public:
    virtual ~Text_metrics() = default;
    // The height of `text` at `font_px`, its lines broken at '\n' and, when
    // `width_px` is above 0, wrapped at that width; 0 for an empty text.
    virtual int Wrapped_height_px(const std::string& text, int width_px, int font_px, bool bold) const = 0;
    // Changes when a text measured before may measure otherwise now (a
    // page's font that came in after the start).
    virtual uint64_t Generation() const { return 0; }
};

// Keys by name ("LShift", "M", "Escape" ...): held now, and went down this frame.
class Keyboard {
public:
    bool Held(const std::string& key) const;
    bool Down(const std::string& key) const;
    void Press(const std::string& key);     // the key went down
    void Release(const std::string& key);   // the key came up
    void End_frame();                        // clears this frame's key-downs
private:
    std::vector<std::string> held_, down_;
};

}  // namespace engine
