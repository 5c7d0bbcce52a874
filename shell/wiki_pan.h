#pragma once
// Help: twelve pages with a title, a text and a picture, and a contents page
// listing their titles as buttons. Any page number outside the pages opens
// the contents. Also the hint label, which shows a random entry of the hint
// table whenever it appears. Builds no objects; scenes/help_layout.cpp lays
// the panel out in each scene that offers help.

#include <cstdint>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"

class Data;
struct Save;

class Wiki_pan : public engine::Component, public engine::Published<Wiki_pan> {
public:
    Data* data = nullptr;
    Save* save = nullptr;
    int32_t num_save = 0;   // the number last opened, also when outside the pages

    // ---- Bound by the layout ----
    engine::Text_label* title = nullptr;
    engine::Text_label* info = nullptr;
    engine::Image* im = nullptr;
    engine::Object* wiki_pan = nullptr;    // the panel's root
    engine::Object* pan_info = nullptr;    // a page: title, text, picture
    engine::Object* pan_oglav = nullptr;   // the contents
    engine::Template oglav_but_template;   // one contents button; carries a Wiki_button_proxy
    engine::Object* oglav_area = nullptr;
    engine::List_area* page_scroll = nullptr;   // a page's text scrolls; a new page starts at its top

    // ---- Lifecycle ----
    ~Wiki_pan() override;
    void Awake() override;

    // ---- Operations ----
    void Open(int32_t num);   // a page, or the contents for any other number
    void Change(int32_t a);   // the page a steps from the last one
    void Close();
};

// One contents button.
class Wiki_button_proxy : public engine::Component {
public:
    engine::Text_label* txt = nullptr;
    engine::Image* im = nullptr;   // the page's picture beside its title
    int32_t num = 0;
    void Ini(int32_t _num);
    void Change();   // bound to the button
};

// A label that shows a random hint each time it becomes active.
class Clue_text : public engine::Component {
public:
    void On_enable() override;
};
