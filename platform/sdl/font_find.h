#pragma once
// The desktop's faces are the ones the package depends on, taken from where
// Debian installs them when their names say they are those faces, or else
// from fontconfig, whose start costs more than the rest of the text before
// the first frame (and which is then loaded). The faces fontconfig found are
// kept in a small file, and a later start takes them from there while the
// font files and fontconfig's folders (configuration, caches, user fonts) are
// unchanged.

#include <string>

namespace platform {

// Where Find_face keeps what it found; empty (the default): nowhere, every
// lookup asks fontconfig. Call before the first Find_face.
void Remember_faces_in(const std::string& file);

// The family and style names (English, as the font's own name table gives
// them) of face `index` of an OpenType file or collection; false when the
// file is no such font or lacks them.
bool Face_names(const std::string& file, int index, std::string& family, std::string& style);

}  // namespace platform
