/*
 * Shows why a tap was refused and hides the line after shown_seconds; in a scene without a line,
 * Refuse only plays the error sound.
 */
#include "shell/refusal_line.h"

#include "core/data.h"
#include "text/names.h"
#include "text/txt.h"

Refusal_line::~Refusal_line() { Unpublish(); }

void Refusal_line::Awake() { Publish(); }

void Refusal_line::Show(Refusal why) {
    line_txt->Set_text(Txt::own[size_t(Own_text::refusal_first + int(why))]);
    line_obj->Set_active(true);
    ++shown_;
    Start_routine(Hide_later(shown_));
}

void Refusal_line::Clear() {
    if (line_obj && line_obj->Active_self()) line_obj->Set_active(false);
}

engine::Routine Refusal_line::Hide_later(int32_t which) {
    co_await engine::Wait_real_seconds{shown_seconds};
    // After two quick refusals the first timer holds 1 while shown_ is 2, so it clears nothing.
    if (which == shown_) Clear();
}

void Refuse(Data& data, Refusal why) {
    data.Play_error();
    if (Refusal_line::S) Refusal_line::S->Show(why);
}
