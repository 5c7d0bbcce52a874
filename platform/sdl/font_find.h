#pragma once
// The desktop's faces come from fontconfig, whose start costs more than the
// rest of the text before the first frame. The faces it found are kept in a
// small file, and a later start takes them from there while the font files
// and fontconfig's folders (configuration, caches, user fonts) are unchanged.

#include <string>

namespace platform {

// Where Find_face keeps what it found; empty (the default): nowhere, every
// lookup asks fontconfig. Call before the first Find_face.
void Remember_faces_in(const std::string& file);

}  // namespace platform
