#pragma once
// What a build sets from outside (CMake cache variables): the links that
// differ from one store build to another. Game code reads them only here.

#ifndef CHAINHOLD_OTHER_GAMES_LINK
#error "CHAINHOLD_OTHER_GAMES_LINK comes from the build (CMakeLists.txt)"
#endif

namespace build_settings {
inline constexpr const char* other_games_link = CHAINHOLD_OTHER_GAMES_LINK;   // the studio's page
}  // namespace build_settings
