// The faces fontconfig found are remembered in a file, and a later lookup
// takes them from there only while the remembered font file is unchanged.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sdl/font_chain.h"
#include "platform/sdl/font_find.h"

namespace fs = std::filesystem;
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
    }
    void TearDown() override {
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
