// The faces the package depends on are found where Debian puts them, by
// their own names, without fontconfig; the faces fontconfig found (here: with
// a configuration of the player's own) are remembered in a file, and a later
// lookup takes them from there only while the remembered font file is unchanged.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sdl/font_chain.h"
#include "platform/sdl/font_find.h"

namespace fs = std::filesystem;
using platform::Face_names;
using platform::Find_face;
using platform::Remember_faces_in;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Stamp(const fs::path& p) {
    struct stat st {};
    stat(p.c_str(), &st);
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

struct Face_memory : ::testing::Test {
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "chainhold-faces-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        memory = root / "cache" / "faces";
        // A player's own configuration, which only fontconfig reads: the
        // system's Noto faces, a cache folder of the test's own.
        const fs::path conf = root / "fonts.conf";
        std::ofstream(conf) << "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts/truetype/noto</dir>"
                               "<dir>/usr/share/fonts/opentype/noto</dir><cachedir>" +
                                   (root / "fc").string() + "</cachedir></fontconfig>";
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("FONTCONFIG_FILE");
        Remember_faces_in("");
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root, memory;
};

}  // namespace

TEST_F(Face_memory, a_remembered_face_is_used_while_its_file_is_unchanged) {
    Remember_faces_in(memory.string());
    const auto found = Find_face("Noto Sans", false);
    ASSERT_TRUE(found) << "fonts-noto-core";
    const std::string kept = Read(memory);
    ASSERT_NE(kept.find(found->file), std::string::npos) << kept;

    // A memory naming another file (a copy of the face) is believed: the
    // lookup no longer asks fontconfig.
    const fs::path copy = root / "copy.ttf";
    fs::copy_file(found->file, copy);
    std::string edited = kept;
    const std::string line_start = "Noto Sans\t0\t" + std::to_string(found->index) + "\t";
    const size_t at = edited.find(line_start);
    ASSERT_NE(at, std::string::npos) << kept;
    const size_t end = edited.find('\n', at);
    edited.replace(at, end - at, line_start + copy.string() + "\t" + Stamp(copy));
    std::ofstream(memory, std::ios::trunc) << edited;
    Remember_faces_in(memory.string());
    auto again = Find_face("Noto Sans", false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->file, copy.string());

    // The copy changed (or gone): fontconfig is asked again, and the memory mended.
    std::ofstream(copy, std::ios::app) << "x";
    Remember_faces_in(memory.string());
    again = Find_face("Noto Sans", false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->file, found->file);
    EXPECT_EQ(Read(memory).find(copy.string()), std::string::npos);
}

TEST_F(Face_memory, a_memory_from_another_fontconfig_state_is_not_used) {
    Remember_faces_in(memory.string());
    const auto found = Find_face("Noto Sans", false);
    ASSERT_TRUE(found);
    std::string kept = Read(memory);
    const fs::path copy = root / "copy.ttf";
    fs::copy_file(found->file, copy);
    const size_t at = kept.find(found->file);
    kept.replace(at, found->file.size() + 1 + Stamp(found->file).size(), copy.string() + "\t" + Stamp(copy));
    kept.replace(0, kept.find('\n'), "another state");
    std::ofstream(memory, std::ios::trunc) << kept;
    Remember_faces_in(memory.string());
    const auto again = Find_face("Noto Sans", false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->file, found->file);
}

namespace {

const std::string noto = "/usr/share/fonts/truetype/noto/", cjk = "/usr/share/fonts/opentype/noto/";

bool Fontconfig_loaded() {
    void* h = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}

}  // namespace

TEST(Face_names, read_from_the_fonts_own_name_table) {
    struct Case {
        std::string file;
        int index;
        bool ok;
        std::string family, style;
    };
    const fs::path dir = fs::temp_directory_path() / ("chainhold-names-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path junk = dir / "junk.ttf", cut = dir / "cut.ttf";
    std::ofstream(junk) << "not a font at all, but long enough to read a header from";
    {
        // Its table directory whole, the name table cut off.
        const std::string whole = Read(noto + "NotoSans-Regular.ttf");
        ASSERT_GT(whole.size(), 4096u) << "fonts-noto-core";
        std::ofstream(cut, std::ios::binary) << whole.substr(0, 1024);
    }
    const Case cases[] = {
        {noto + "NotoSans-Regular.ttf", 0, true, "Noto Sans", "Regular"},
        {noto + "NotoSans-Bold.ttf", 0, true, "Noto Sans", "Bold"},
        {cjk + "NotoSansCJK-Regular.ttc", 0, true, "Noto Sans CJK JP", "Regular"},
        {cjk + "NotoSansCJK-Bold.ttc", 0, true, "Noto Sans CJK JP", "Bold"},
        {cjk + "NotoSansCJK-Regular.ttc", 1, true, "Noto Sans CJK KR", "Regular"},   // a later face of a collection
        {cjk + "NotoSansCJK-Regular.ttc", 999, false, "", ""},                        // past the collection's end
        {noto + "NotoSans-Regular.ttf", 1, false, "", ""},                             // a single face has only 0
        {junk.string(), 0, false, "", ""},
        {cut.string(), 0, false, "", ""},
        {(dir / "missing.ttf").string(), 0, false, "", ""},
    };
    for (const Case& c : cases) {
        std::string family = "x", style = "x";
        EXPECT_EQ(Face_names(c.file, c.index, family, style), c.ok) << c.file << " #" << c.index;
        if (c.ok) {
            EXPECT_EQ(family, c.family) << c.file << " #" << c.index;
            EXPECT_EQ(style, c.style) << c.file << " #" << c.index;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST_F(Face_memory, the_packaged_faces_are_found_without_loading_fontconfig) {
    // As a player's machine with no fontconfig settings of its own has it;
    // nothing is remembered.
    unsetenv("FONTCONFIG_FILE");
    unsetenv("FONTCONFIG_PATH");
    unsetenv("FONTCONFIG_SYSROOT");
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    if (fs::exists("/etc/fonts/local.conf")) GTEST_SKIP() << "this machine has a local fontconfig setting";
    Remember_faces_in(memory.string());
    const struct {
        const char* family;
        bool bold;
        std::string file;
    } want[] = {{"Noto Sans", false, noto + "NotoSans-Regular.ttf"},
                {"Noto Sans", true, noto + "NotoSans-Bold.ttf"},
                {"Noto Sans CJK JP", false, cjk + "NotoSansCJK-Regular.ttc"},
                {"Noto Sans CJK JP", true, cjk + "NotoSansCJK-Bold.ttc"}};
    for (const auto& w : want) {
        const auto f = Find_face(w.family, w.bold);
        ASSERT_TRUE(f) << w.family;
        EXPECT_EQ(f->file, w.file);
        EXPECT_EQ(f->index, 0);
    }
    EXPECT_FALSE(Fontconfig_loaded());
    EXPECT_FALSE(fs::exists(memory));
    // A family the package does not bring is fontconfig's to find.
    EXPECT_FALSE(Find_face("No Such Family Anywhere", false));
    EXPECT_TRUE(Fontconfig_loaded());
}
