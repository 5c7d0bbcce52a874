#pragma once
// Why a tap was refused, in one short line over the open panel: the error
// sound alone does not say whether the money, the room or the workers were
// missing. One line serves every panel of a scene; the next action (any
// other interface sound) or a few seconds clear it.

#include <cstdint>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"
#include "engine/routine.h"

class Data;

// What was missing; each has its line in the game's own texts.
enum class Refusal : int {
    money,          // "Not enough money"
    diamonds,       // "Not enough diamonds"
    barracks_full,  // "No room in the barracks"
    nobody_idle,    // "Nobody idle"
    no_places,      // "No free places"
    nobody_placed,  // "Nobody placed here"
    too_few,        // "Not enough slaves to sell"
    released,       // "This type was released"
    lowest,         // "Already at the lowest level"
    progress_zero,  // "The progress is already at zero"
};

class Refusal_line : public engine::Component, public engine::Published<Refusal_line> {
public:
    static constexpr float shown_seconds = 3;

    // ---- Bound by the layout ----
    engine::Object* line_obj = nullptr;   // hidden while there is nothing to say
    engine::Text_label* line_txt = nullptr;

    ~Refusal_line() override;
    void Awake() override;

    void Show(Refusal why);
    void Clear();

private:
    int32_t shown_ = 0;   // counts the lines shown, so an old timer leaves a newer line alone
    engine::Routine Hide_later(int32_t which);
};

// The error sound and the line saying why.
void Refuse(Data& data, Refusal why);
