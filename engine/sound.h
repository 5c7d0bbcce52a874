#pragma once
// A sound source placed on a scene object. It stops when its object is destroyed.

#include "engine/component.h"
#include "engine/services.h"

namespace engine {

class Sound_emitter : public Component {
public:
    Sound_source source;
    ~Sound_emitter() override;
};

}  // namespace engine
