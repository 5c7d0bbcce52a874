// Finding a face on a desktop: through fontconfig, which knows the fonts
// the system has installed. (A web page ships its own: platform/web.)
#include "platform/sdl/font_find.h"
#include "platform/sdl/font_chain.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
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

std::optional<Font_face> Ask_fontconfig(const std::string& family, bool bold) {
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

}  // namespace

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
    std::optional<Font_face> face = Ask_fontconfig(family, bold);
    if (face && !mem.file.empty()) {
        mem.faces.push_back({family, bold, *face});
        mem.Save();
    }
    return face;
}

}  // namespace platform
