#pragma once
// The back key (Escape on a desktop, the Android back key): a window, dialog
// or panel that can be closed carries a Back_handler; the key closes the
// topmost active one (the last drawn) and nothing else.

#include <functional>

#include "engine/component.h"

namespace engine {

class Back_handler : public Component {
public:
    std::function<void()> on_back;
};

// Runs the topmost active handler under `root`; false when there is none.
bool Press_back(Object& root);

}  // namespace engine
