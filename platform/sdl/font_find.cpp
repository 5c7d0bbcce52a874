// Finding a face on a desktop: through fontconfig, which knows the fonts
// the system has installed. (A web page ships its own: platform/web.)
#include "platform/sdl/font_chain.h"

#include <fontconfig/fontconfig.h>

namespace platform {

std::optional<Font_face> Find_face(const std::string& family, bool bold) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pat) return std::nullopt;
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return std::nullopt;
    std::optional<Font_face> face;
    FcChar8* fam = nullptr;
    bool family_ok = false;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
        if (family == reinterpret_cast<const char*>(fam)) family_ok = true;
    int weight = 0;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (family_ok && (!bold || weight >= FC_WEIGHT_DEMIBOLD) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        face = Font_face{family, reinterpret_cast<const char*>(file), index};
    FcPatternDestroy(match);
    return face;
}

}  // namespace platform
