// Finding a face on a desktop: the faces the package depends on where Debian
// installs them, else through fontconfig, which knows every font the system
// has. (A web page ships its own: platform/web.)
#include "platform/sdl/font_find.h"
#include "platform/sdl/font_chain.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <type_traits>
#include <vector>

namespace platform {

namespace {

// A file's or folder's size and change time, "-" when it is missing.
std::string Stamp_of(const std::string& path) {
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return "-";
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

// What fontconfig's answer depends on besides the font files themselves:
// a font installed or removed rewrites its cache folders, a changed
// configuration its own folders.
std::string Fontconfig_stamp() {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    const std::string home = env("HOME");
    const std::string config = !env("XDG_CONFIG_HOME").empty() ? env("XDG_CONFIG_HOME") : home + "/.config";
    const std::string cache = !env("XDG_CACHE_HOME").empty() ? env("XDG_CACHE_HOME") : home + "/.cache";
    const std::string data = !env("XDG_DATA_HOME").empty() ? env("XDG_DATA_HOME") : home + "/.local/share";
    std::string out = env("FONTCONFIG_FILE") + "|" + env("FONTCONFIG_PATH") + "|" + env("FONTCONFIG_SYSROOT");
    for (const std::string& p : {std::string("/etc/fonts"), std::string("/etc/fonts/conf.d"),
                                 std::string("/etc/fonts/fonts.conf"), std::string("/var/cache/fontconfig"),
                                 config + "/fontconfig", cache + "/fontconfig", data + "/fonts", home + "/.fonts",
                                 env("FONTCONFIG_FILE"), env("FONTCONFIG_PATH")})
        out += "|" + Stamp_of(p);
    return out;
}

struct Remembered {
    std::string family;
    bool bold = false;
    Font_face face;
};

// The file's lines: the stamp, then "family \t bold \t index \t file \t
// file's stamp" for each face found.
struct Memory {
    std::mutex m;
    std::string file;
    std::vector<Remembered> faces;
    bool loaded = false;

    void Load() {
        if (loaded) return;
        loaded = true;
        if (file.empty()) return;
        std::ifstream in(file);
        std::string line;
        if (!std::getline(in, line) || line != Fontconfig_stamp()) return;
        while (std::getline(in, line)) {
            std::istringstream row(line);
            std::string family, bold, index, path, file_stamp;
            if (!std::getline(row, family, '\t') || !std::getline(row, bold, '\t') ||
                !std::getline(row, index, '\t') || !std::getline(row, path, '\t') || !std::getline(row, file_stamp))
                return faces.clear();
            if (Stamp_of(path) != file_stamp) return faces.clear();
            faces.push_back({family, bold == "1", Font_face{family, path, std::atoi(index.c_str())}});
        }
    }
    // Stamped after fontconfig has run: its start may write caches of its own.
    void Save() const {
        if (file.empty()) return;
        const std::string temp = file + ".tmp";
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        {
            std::ofstream out(temp, std::ios::trunc);
            out << Fontconfig_stamp() << '\n';
            for (const Remembered& r : faces)
                out << r.family << '\t' << (r.bold ? 1 : 0) << '\t' << r.face.index << '\t' << r.face.file << '\t'
                    << Stamp_of(r.face.file) << '\n';
            if (!out.flush()) return (void)std::remove(temp.c_str());
        }
        if (std::rename(temp.c_str(), file.c_str()) != 0) std::remove(temp.c_str());
    }
};

Memory& Faces() {
    static Memory m;
    return m;
}

// fontconfig, loaded the first time a face is not where the package puts
// it: a start that finds its faces never maps it (nor the XML parser it uses).
struct Fontconfig {
    decltype(&FcInit) init;
    decltype(&FcNameParse) name_parse;
    decltype(&FcPatternAddInteger) add_integer;
    decltype(&FcConfigSubstitute) substitute;
    decltype(&FcDefaultSubstitute) default_substitute;
    decltype(&FcFontMatch) font_match;
    decltype(&FcPatternDestroy) destroy;
    decltype(&FcPatternGetString) get_string;
    decltype(&FcPatternGetInteger) get_integer;
};

const Fontconfig* Fontconfig_library() {
    static std::once_flag once;
    static Fontconfig fc{};
    static bool ok = false;
    std::call_once(once, [] {
        void* h = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!h) return;
        auto sym = [h](auto& f, const char* name) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(h, name));
            return f != nullptr;
        };
        ok = sym(fc.init, "FcInit") && sym(fc.name_parse, "FcNameParse") &&
             sym(fc.add_integer, "FcPatternAddInteger") && sym(fc.substitute, "FcConfigSubstitute") &&
             sym(fc.default_substitute, "FcDefaultSubstitute") && sym(fc.font_match, "FcFontMatch") &&
             sym(fc.destroy, "FcPatternDestroy") && sym(fc.get_string, "FcPatternGetString") &&
             sym(fc.get_integer, "FcPatternGetInteger");
    });
    return ok ? &fc : nullptr;
}

std::optional<Font_face> Ask_fontconfig(const std::string& family, bool bold) {
    const Fontconfig* fc = Fontconfig_library();
    if (!fc || !fc->init()) return std::nullopt;
    FcPattern* pat = fc->name_parse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pat) return std::nullopt;
    fc->add_integer(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc->substitute(nullptr, pat, FcMatchPattern);
    fc->default_substitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc->font_match(nullptr, pat, &result);
    fc->destroy(pat);
    if (!match) return std::nullopt;
    std::optional<Font_face> face;
    FcChar8* fam = nullptr;
    bool family_ok = false;
    for (int i = 0; fc->get_string(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
        if (family == reinterpret_cast<const char*>(fam)) family_ok = true;
    int weight = 0;
    fc->get_integer(match, FC_WEIGHT, 0, &weight);
    FcChar8* file = nullptr;
    int index = 0;
    fc->get_integer(match, FC_INDEX, 0, &index);
    if (family_ok && (!bold || weight >= FC_WEIGHT_DEMIBOLD) &&
        fc->get_string(match, FC_FILE, 0, &file) == FcResultMatch)
        face = Font_face{family, reinterpret_cast<const char*>(file), index};
    fc->destroy(match);
    return face;
}

// The faces the package depends on (fonts-noto-core, fonts-noto-cjk), where
// Debian puts them; the files fontconfig picks for these families there.
struct Known_face {
    const char* family;
    bool bold;
    const char* file;
    int index;
};
constexpr Known_face known_faces[] = {
    {"Noto Sans", false, "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},
    {"Noto Sans", true, "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 0},
    {"Noto Sans CJK JP", false, "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
    {"Noto Sans CJK JP", true, "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0},
};

bool Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

// fontconfig's own start parses its whole configuration (~25 million
// instructions), more than the rest of a first start's text. A player who
// configured it (by the environment or a configuration of their own) may
// have sent these families elsewhere: then only fontconfig answers.
bool Fontconfig_configured() {
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        if (const char* v = std::getenv(name); v && *v) return true;
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string h = home ? home : "";
    const std::string c = config && *config ? config : h + "/.config";
    return Exists(c + "/fontconfig") || (!h.empty() && Exists(h + "/.fonts.conf")) ||
           Exists("/etc/fonts/local.conf");
}

std::optional<Font_face> Known(const std::string& family, bool bold) {
    for (const Known_face& k : known_faces) {
        if (family != k.family || bold != k.bold) continue;
        std::string fam, style;
        if (!Face_names(k.file, k.index, fam, style) || fam != family || style != (bold ? "Bold" : "Regular"))
            return std::nullopt;
        return Font_face{family, k.file, k.index};
    }
    return std::nullopt;
}

}  // namespace

bool Face_names(const std::string& file, int index, std::string& family, std::string& style) {
    family.clear();
    style.clear();
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!f || index < 0) return false;
    auto read = [&](uint64_t at, void* to, size_t n) {
        return at <= uint64_t(std::numeric_limits<long>::max()) && std::fseek(f.get(), long(at), SEEK_SET) == 0 &&
               std::fread(to, 1, n, f.get()) == n;
    };
    auto be = [](const unsigned char* p, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | p[i];
        return v;
    };
    unsigned char b[16];
    if (!read(0, b, 12)) return false;
    uint64_t font = 0;
    if (be(b, 4) == 0x74746366) {   // 'ttcf': a collection, its faces' offsets after the header
        if (uint32_t(index) >= be(b + 8, 4) || !read(12 + 4 * uint64_t(index), b, 4)) return false;
        font = be(b, 4);
        if (!read(font, b, 12)) return false;
    } else if (index != 0) {
        return false;
    }
    const uint32_t tables = be(b + 4, 2);
    uint64_t name_at = 0;
    uint32_t name_size = 0;
    for (uint32_t i = 0; i < tables && !name_at; ++i) {
        if (!read(font + 12 + 16 * uint64_t(i), b, 16)) return false;
        if (be(b, 4) == 0x6e616d65) {   // 'name'
            name_at = be(b + 8, 4);
            name_size = be(b + 12, 4);
        }
    }
    if (!name_at || name_size < 6 || name_size > (1u << 20)) return false;
    std::vector<unsigned char> t(name_size);
    if (!read(name_at, t.data(), t.size())) return false;
    const uint32_t count = be(&t[2], 2), strings = be(&t[4], 2);
    // The English (United States) names of the Windows platform, in UTF-16.
    auto name = [&](uint32_t id, std::string& out) {
        for (uint32_t i = 0; i < count; ++i) {
            const size_t r = 6 + 12 * size_t(i);
            if (r + 12 > t.size()) return false;
            if (be(&t[r], 2) != 3 || be(&t[r + 2], 2) != 1 || be(&t[r + 4], 2) != 0x409 || be(&t[r + 6], 2) != id)
                continue;
            const size_t len = be(&t[r + 8], 2), at = size_t(strings) + be(&t[r + 10], 2);
            if (at + len > t.size() || len % 2) return false;
            std::u32string s;
            for (size_t k = 0; k < len; k += 2) {
                char32_t c = be(&t[at + k], 2);
                if (c >= 0xD800 && c < 0xDC00 && k + 3 < len) {
                    const char32_t lo = be(&t[at + k + 2], 2);
                    c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                    k += 2;
                }
                s += c;
            }
            out = U32_to_utf8(s);
            return true;
        }
        return false;
    };
    return name(1, family) && name(2, style);
}

void Remember_faces_in(const std::string& file) {
    Memory& mem = Faces();
    std::lock_guard lock(mem.m);
    mem.file = file;
    mem.loaded = false;
    mem.faces.clear();
}

std::optional<Font_face> Find_face(const std::string& family, bool bold) {
    Memory& mem = Faces();
    std::lock_guard lock(mem.m);
    mem.Load();
    for (const Remembered& r : mem.faces)
        if (r.family == family && r.bold == bold) return r.face;
    // A face fontconfig does not have is asked for again next time: it may
    // be installed meanwhile.
    // Where the package puts it is looked at anew each time (a file read,
    // cheaper than the memory's upkeep); only fontconfig's answers are kept.
    if (!Fontconfig_configured())
        if (std::optional<Font_face> known = Known(family, bold)) return known;
    std::optional<Font_face> face = Ask_fontconfig(family, bold);
    if (face && !mem.file.empty()) {
        mem.faces.push_back({family, bold, *face});
        mem.Save();
    }
    return face;
}

}  // namespace platform
