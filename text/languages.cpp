// The sixteen languages, in the order the menu lists them. Adding a language's
// texts is one file (text/xx.cpp) and pointing its line here at them.

#include "text/txt.h"

namespace {

// Polish has no system language on purpose: it is only ever chosen in the
// menu. "in" is the withdrawn code for Indonesian; Serbo-Croatian and its
// successors all read the Serbian texts.
constexpr std::array<Language, language_count> languages{{
    {"ru", "Русский", {"ru", "be"}, nullptr},
    {"en", "English", {}, &texts_en},
    {"es", "Español", {"es"}, nullptr},
    {"fr", "Français", {"fr"}, nullptr},
    {"de", "Deutsche", {"de"}, nullptr},
    {"ind", "Indonesia", {"id", "in"}, nullptr},
    {"po", "Português", {"pt"}, nullptr},
    {"it", "Italiano", {"it"}, nullptr},
    {"tu", "Türkçe", {"tr"}, nullptr},
    {"ua", "Українська", {"uk"}, nullptr},
    {"jp", "日本", {"ja"}, nullptr},
    {"ko", "한국인", {"ko"}, nullptr},
    {"pol", "Polski", {}, nullptr},
    {"ro", "Română", {"ro"}, nullptr},
    {"sb", "Sârb", {"sh", "sr", "hr", "bs"}, nullptr},
    {"sv", "Svenska", {"sv"}, nullptr},
}};

}  // namespace

const std::array<Language, language_count>& Txt::Languages() { return languages; }
