#pragma once
// The Yes/No dialog. `type` says what Yes does: 0 the new-game setup, 1 the
// release of the slave type shown in the slaves panel, 2 and 3 the restore
// and the import the menu's save shelf asked about, 4 the unlock of the add-on
// the setup asked about.

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "shell/text_fit.h"

class Dialog_win : public engine::Component {
public:
    int32_t type = 0;
    engine::Text_label* title_txt = nullptr;
    engine::Text_label* info_txt = nullptr;
    Text_fit fit;   // the opener fits the panel to the text after Ini

    void Update() override { fit.Refit_if_resized(); }

    // Called once by Data::Dialog_win right after the copy.
    void Ini(int32_t _type, const std::string& title, const std::string& info);
    void Yes();     // bound to the Yes button
    void No();      // bound to the No button and the back key: closes, nothing else
    void Close();   // removes the dialog

    // Yes of a release: bound by the game scene to the slaves panel's, which
    // releases the type it shows now (the open dialog keeps it from changing).
    static void (*release)();
};
