#pragma once
// What the engine puts in place of an optional service the platform does not
// have, so no caller tests for a missing one: no sound, no adverts, no links,
// a screen of the reference size that cannot be captured, no backups, no
// clipboard, and text measured by an estimate.

#include "engine/services.h"

namespace engine {

class No_audio : public Audio {
public:
    void Play(Sound_source&) override {}
    void Stop(Sound_source&) override {}
    bool Is_playing(const Sound_source&) const override { return false; }
    void Set_music_on(bool) override {}
    void Set_sound_on(bool) override {}
};

class No_ads : public Ads {
public:
    void Initialize() override {}
    void Load_rewarded(const std::string&) override {}
    bool Rewarded_loaded() const override { return false; }
    void Show_rewarded() override {}
    bool Take_reward() override { return false; }
    void Load_interstitial(const std::string&) override {}
    bool Interstitial_loaded() const override { return false; }
    void Show_interstitial() override {}
    bool Enabled() const override { return false; }
};

class No_os : public Os {
public:
    bool Open_link(const std::string&) override { return false; }
    std::string App_id() const override { return {}; }
    std::string Version() const override { return {}; }
    std::string Data_folder() const override { return {}; }
    bool Write_file(const std::string&, const std::string&) override { return false; }
    bool Share_file(const std::string&, const std::string&, const std::string&) override { return false; }
    std::optional<std::string> Read_resource(const std::string&) const override { return std::nullopt; }
    bool Make_folder(const std::string&) override { return false; }
    std::string System_language() const override { return "en"; }
    std::string Decimal_separator() const override { return "."; }
};

class No_screen : public Screen {
public:
    int Width_px() const override { return 1080; }
    int Height_px() const override { return 1920; }
    bool Capture(const std::string&) override { return false; }
};

class No_backups : public Backups {
public:
    bool Keep(const Local_time&) override { return true; }   // nothing to keep them in, nothing failed
    std::vector<Backup_copy> List() const override { return {}; }
    bool Restore(const std::string&) override { return false; }
    std::string Last_error() const override { return "this build keeps no backups"; }
};

class No_clipboard : public Clipboard {
public:
    bool Set_text(const std::string&) override { return false; }
    std::optional<std::string> Text() const override { return std::nullopt; }
};

// Without fonts a text's height is estimated from its characters, erring
// tall: every glyph as wide as a broad letter of the game's font (a CJK one
// a full em), lines as far apart as the widest line spacing of its fonts.
// A box sized by it may be a little roomier than the text, never too short.
class Text_estimate : public Text_metrics {
public:
    static constexpr int line_percent = 145;   // of the font size, rounded up
    static constexpr float glyph_em = 0.62f, bold_glyph_em = 0.66f, wide_em = 1.05f, space_em = 0.3f;
    int Wrapped_height_px(const std::string& text, int width_px, int font_px, bool bold) const override;
    // The lines the text takes, wrapped as the height counts them.
    int Lines(const std::string& text, int width_px, int font_px, bool bold) const;
};

}  // namespace engine
