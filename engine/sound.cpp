/*
 * Stops an emitter's sound from its destructor.
 */
#include "engine/sound.h"

#include "engine/engine.h"

namespace engine {

Sound_emitter::~Sound_emitter() {
    // With Engine::S null, no audio service is reachable.
    if (Engine::S) Engine::S->services.audio->Stop(source);
}

}  // namespace engine
