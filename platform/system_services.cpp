/*
 * Answers the engine's calls for time, chance, files and locale with the C++ library and the
 * system. Both clocks pass through Local_time_at, so a moment set by hand gets its UTC offset by
 * the same rule as a live one. Desktop_os settles its language, decimal separator and art folder
 * in its constructor, and later calls work from those stored strings. Failures come back as false
 * or an empty optional, or as a fallback value from the lookups.
 */
#include "platform/system_services.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace platform {

#if defined(__EMSCRIPTEN__)
// clang-format off
// The browser's offset for the moment, as the C library's localtime_r gives
// it, without the time zone's names that its first call works out.
EM_JS(int, Js_utc_offset_seconds, (double unix_ms), {
  return -new Date(unix_ms).getTimezoneOffset() * 60;
});
// clang-format on
#endif

engine::Local_time Local_time_at(int64_t unix_seconds) {
#if defined(__EMSCRIPTEN__)
    return {unix_seconds, int32_t(Js_utc_offset_seconds(double(unix_seconds) * 1000))};
#else
    std::time_t t = std::time_t(unix_seconds);
    std::tm tm{};
    // tm_gmtoff comes out as seconds east of UTC in force at t, daylight saving included: 3600 for
    // one hour ahead.
    localtime_r(&t, &tm);
    return {unix_seconds, int32_t(tm.tm_gmtoff)};
#endif
}

engine::Local_time System_clock::Now() const {
    auto s = std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
    return Local_time_at(s);
}

engine::Local_time Manual_clock::Now() const { return Local_time_at(now.unix_seconds); }

Random::Random(uint64_t seed) : gen_(seed) {}

float Random::Range(float a, float b) {
    // 2^24 + 1 equally likely steps, so both ends can come up.
    uint64_t k = gen_() % 16777217u;
    // A float holds every k up to 16777216 exactly, so the share runs from 0 to exactly 1: from 2
    // to 6, k = 8388608 gives 4.
    return a + (b - a) * (float(k) / 16777216.0f);
}

int32_t Random::Range(int32_t a, int32_t b) {
    // An empty or reversed range draws nothing, so the generator's later values stay where they
    // were.
    if (b <= a) return a;
    // Both ends count: 1 to 6 gives a span of 6 and remainders 0 to 5. The full int32_t range has
    // a span of 2^32, hence the 64-bit sums.
    uint64_t span = uint64_t(int64_t(b) - int64_t(a)) + 1;
    return int32_t(int64_t(a) + int64_t(gen_() % span));
}

static std::string Separator_of_user_locale() {
    try {
        // The constructor throws when the system lacks the locale the environment names; the
        // separator is then a point. The program's global locale is left alone.
        std::locale user("");
        char c = std::use_facet<std::numpunct<char>>(user).decimal_point();
        return std::string(1, c);
    } catch (const std::exception&) {
        return ".";
    }
}

// The art is found relative to the program, never at a path compiled in, so
// an installed game cannot read the source tree: next to it in the build
// folder (a link to assets/), under ../share/chainhold/ once installed.
std::string Program_assets_dir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without that link the art is looked for under the working directory.
    if (ec) return "assets";
    const std::filesystem::path dir = exe.parent_path();
    if (std::filesystem::is_directory(dir / "assets", ec)) return (dir / "assets").string();
    return (dir / ".." / "share" / "chainhold" / "assets").string();
}

Desktop_os::Desktop_os(std::string data_folder, std::string language_override, std::string assets_dir)
    : data_folder_(std::move(data_folder)),
      language_(language_override.empty() ? Locale_language() : std::move(language_override)),
      separator_(Separator_of_user_locale()),
      assets_dir_(assets_dir.empty() ? Program_assets_dir() : std::move(assets_dir)) {}

Desktop_os::Desktop_os(Own_locale, std::string data_folder, std::string assets_dir)
    : data_folder_(std::move(data_folder)), language_("en"), separator_("."), assets_dir_(std::move(assets_dir)) {}

bool Desktop_os::Open_link(const std::string& url) {
    opened_links.push_back(url);
    return false;   // the desktop build shows the link instead of opening it
}

std::string Desktop_os::Version() const { return CHAINHOLD_VERSION; }

// The folder must exist already: opening a file makes none, and the write on the unopened stream
// then leaves it failed, which returns false.
bool Desktop_os::Write_file(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(f);
}

std::optional<std::string> Desktop_os::Read_file(const std::string& path) const {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty string, not nullopt.
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return std::nullopt;
    return bytes;
}

bool Desktop_os::Share_file(const std::string& path, const std::string&, const std::string&) {
    shared_files.push_back(path);
    return false;   // no share sheet without a window
}

std::optional<std::string> Desktop_os::Read_resource(const std::string& name) const {
    std::ifstream f(assets_dir_ + "/" + name + ".png", std::ios::binary);
    if (!f) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return std::nullopt;
    return bytes;
}

bool Desktop_os::Make_folder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories returns false for a folder that was already there, so the answer comes
    // from looking at the path afterwards.
    return std::filesystem::is_directory(path, ec);
}

std::string Default_data_folder() {
    // A variable set to nothing counts as unset here and below.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/chainhold";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/chainhold";
    return "./chainhold-data";
}

std::string Locale_language() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        std::string code;
        for (char c : s) {
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            // Stops at the first character that is not a letter: "pt_BR.UTF-8" gives "pt", and the
            // list "de:en" gives its first entry, "de".
            if (c < 'a' || c > 'z') break;
            code += c;
        }
        // "C.UTF-8" gives "c", which names no language, so the next variable gets its turn.
        if (code == "c" || code == "posix" || code.empty()) continue;
        return code;
    }
    return "en";
}

}  // namespace platform
