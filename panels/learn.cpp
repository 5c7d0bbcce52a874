// The first-run guidance: four information windows that walk a new player
// from the welcome through the slaves panel and the business panel to help.
// Each step waits for the player to close what the last one opened, however
// long that takes; leaving the game scene ends the walk, and it starts over
// at the next visit until it has once reached its end.

#include <cassert>

#include "core/data.h"
#include "engine/engine.h"
#include "panels/biz_pan.h"
#include "panels/slave_pan.h"
#include "shell/info_win.h"
#include "shell/wiki_pan.h"
#include "text/txt.h"

namespace {

constexpr double first_delay = 0.5;   // scaled seconds before the welcome
constexpr double poll = 0.5;          // real seconds between two looks at the screen

// The four windows' titles and texts.
constexpr int text_welcome = 13, text_welcome_info = 14;
constexpr int text_guards = 15, text_guards_info = 16;
constexpr int text_idle = 17, text_idle_info = 18;
constexpr int text_laid = 19, text_laid_info = 20;

constexpr int first_page = 0;

bool Shown(const engine::Object* o) { return o && o->Active_in_tree(); }

}  // namespace

bool Data::Info_win_open() {
    if (!canvas_for_inst) return false;
    bool open = false;
    canvas_for_inst->Visit([&](engine::Object& o) {
        if (!open && o.Active_in_tree() && o.Get<::Info_win>()) open = true;
    });
    return open;
}

engine::Routine Data::Learn_coor() {
    co_await engine::Wait_seconds{first_delay};
    Info_win(Txt::wrd[text_welcome], Txt::wrd[text_welcome_info]);
    // Windows the player opens meanwhile count too: the walk goes on only
    // when the screen is clear of every one of them.
    while (Info_win_open()) co_await engine::Wait_real_seconds{poll};

    assert(Slave_pan::S && Biz_pan::S && Wiki_pan::S && "the game scene lays out every panel");
    Slave_pan::S->Open_pan();
    Info_win(Txt::wrd[text_guards], Txt::wrd[text_guards_info]);
    while (Shown(Slave_pan::S->slave_pan)) co_await engine::Wait_real_seconds{poll};

    Biz_pan::S->Open_pan();
    Info_win(Txt::wrd[text_idle], Txt::wrd[text_idle_info]);
    while (Shown(Biz_pan::S->biz_pan)) co_await engine::Wait_real_seconds{poll};

    Wiki_pan::S->Open(first_page);
    Info_win(Txt::wrd[text_laid], Txt::wrd[text_laid_info]);
    m_save->learn_done = true;
    Save_data();   // no tap ended the walk, so nothing else would store it soon
}
