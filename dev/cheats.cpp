#include "dev/cheats.h"

#include "core/data.h"
#include "core/to_int.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "text/names.h"
#include "text/txt.h"

using engine::Sv;

bool Cheats::enabled = false;

Cheats::~Cheats() {
    Unpublish();
}

void Cheats::Awake() { Publish(); }

void Cheats::Start() {
    data = Data::S;
    save = data ? data->save.get() : nullptr;
    m_save = data ? data->m_save.get() : nullptr;
}

void Cheats::Restart() {
    auto& prefs = *Sv().prefs;
    prefs.Delete_all();
    // The mark lands with the clear, so the next start does not fill the
    // empty store from the backups.
    prefs.Set_int(Keys::cleared, 1);
    if (!prefs.Commit()) Data::notices.push_back(Txt::Fill_in(Txt::own[Own_text::store_failed].View(), {prefs.Last_error()}));
    engine::Engine::S->Load_scene("Main");
}

void Cheats::Ads_inter() {
    if (show_interstitial) show_interstitial();
}

void Cheats::Money() {
    if (save) save->money = Sat_add(save->money, Dev::money);
}

void Cheats::Slave() {
    if (!data || !save) return;
    for (int t = 0; t < slave_type_count; ++t)
        for (int l = 0; l < level_count; ++l) data->slave_quan(t, l) = Sat_add(data->slave_quan(t, l), Dev::slaves);
}

void Cheats::Bunt() {
    if (data && save) data->Bunt();
}

void Cheats::Rezult(bool win) {
    if (data && save) data->Rezult(win);
}

void Cheats::Plus_time(int32_t minutes) {
    if (data && data->Skip_time(minutes)) engine::Engine::S->Load_scene("Game");
}

namespace {

// The keys themselves, apart: a page compiles each function on its first
// call, and a player's game calls only the test before them.
void Shortcut_keys() {
    const engine::Keyboard& k = engine::Engine::S->keyboard;
    if (!k.Held("LShift")) return;
    Cheats* c = Cheats::S;
    if (k.Down("R")) Cheats::Restart();
    if (k.Down("A") && c) c->Ads_inter();
    if (k.Down("M") && c) c->Money();
    if (k.Down("U") && c) c->Slave();
    if (k.Down("B") && c) c->Bunt();
    if (k.Down("W") && c) c->Rezult(true);
    if (k.Down("L") && c) c->Rezult(false);
    if (k.Down("H") && c) c->Plus_time(60);
    if (k.Down("T") && c) c->Plus_time(10);
    if (k.Down("Y") && c) c->Plus_time(720);
    if (k.Down("S")) Cheats::Store_screenshot();
}

}  // namespace

void Cheats::Shortcuts() {
    // Through a pointer the page's optimiser cannot follow: it would put the
    // function called from one place back inside its caller.
    static void (*volatile const keys)() = Shortcut_keys;
    if (enabled && engine::Engine::S) keys();
}

std::string Cheats::Screenshot_tag(int width, int height) {
    struct Size {
        int px;
        const char* tag;
    };
    for (Size s : {Size{1920, "_full_"}, {2208, "_iPhone_hd_"}, {2778, "_iPhone_6.5_"}, {2048, "_iPad_"}})
        if (height == s.px || width == s.px) return s.tag;
    return "_none_";
}

std::string Cheats::Screenshot_name(const std::string& code, int width, int height, const Civil_time& at) {
    // The stored code goes into a path: only a code some language has.
    const std::string lang = Txt::Find_language(code) ? code : "en";
    auto n = [](int v) { return std::to_string(v); };
    return "screen_" + lang + Screenshot_tag(width, height) + n(at.year) + "." + n(at.month) + "." + n(at.day) + "." +
           n(at.hour) + "-" + n(at.minute) + "-" + n(at.second) + ".jpg";
}

void Cheats::Store_screenshot() {
    auto& sv = Sv();
    if (Data::S) Data::S->Play_touch();
    const std::string folder = sv.os->Data_folder() + "/" + Dev::screenshots_folder;
    const std::string name = Screenshot_name(sv.prefs->Get_string(Keys::land), sv.screen->Width_px(),
                                             sv.screen->Height_px(), Civil_of(sv.clock->Now()));
    if (!sv.os->Make_folder(folder) || !sv.screen->Capture(folder + "/" + name))
        if (Data::S) Data::S->Play_error();
}
