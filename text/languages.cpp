// The sixteen languages, in the order the menu lists them. Adding a language's
// texts is one file (text/xx.cpp) and pointing its line here at them.

#include "text/txt.h"

namespace {

// Polish has no system language on purpose: it is only ever chosen in the
// menu. "in" is the withdrawn code for Indonesian; Serbo-Croatian and its
// successors all read the Serbian texts. The menu names each language in
// itself ("Deutsch", "日本語", "한국어", "Српски").
constexpr std::array<Language, language_count> languages{{
    {"ru", "Русский", {"ru", "be"}, &texts_ru},
    {"en", "English", {}, &texts_en},
    {"es", "Español", {"es"}, &texts_es},
    {"fr", "Français", {"fr"}, &texts_fr},
    {"de", "Deutsch", {"de"}, &texts_de},
    {"ind", "Indonesia", {"id", "in"}, &texts_ind},
    {"po", "Português", {"pt"}, &texts_po},
    {"it", "Italiano", {"it"}, &texts_it},
    {"tu", "Türkçe", {"tr"}, &texts_tu},
    {"ua", "Українська", {"uk"}, &texts_ua},
    {"jp", "日本語", {"ja"}, &texts_jp},
    {"ko", "한국어", {"ko"}, &texts_ko},
    {"pol", "Polski", {}, &texts_pol},
    {"ro", "Română", {"ro"}, &texts_ro},
    {"sb", "Српски", {"sh", "sr", "hr", "bs"}, &texts_sb},
    {"sv", "Svenska", {"sv"}, &texts_sv},
}};

}  // namespace

const std::array<Language, language_count>& Txt::Languages() { return languages; }
