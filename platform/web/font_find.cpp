// Finding the faces on a web page: the page ships the faces the desktop finds
// through fontconfig, cut down to the characters the game's texts use, and
// the list of them its build wrote (tools/web_fonts.py), which gives each its
// identity: the page reads no face to know it. The CJK face's East Asian
// letters come late, in a file of their own that page.js reads in.
#include <cstdio>

#include "platform/sdl/font_chain.h"

namespace platform {

namespace {
constexpr const char* faces_list = "/fonts/faces.txt";
}  // namespace

// A line a member: family, regular file, its identity, bold file, its
// identity, "first" or "late" (tab separated).
// Read through stdio, as the pictures are: the stream classes would be the
// page's to compile before its first frame for this alone.
std::vector<Chain_faces> Find_chain(std::string& missing) {
    std::vector<Chain_faces> out;
    std::string text;
    if (std::FILE* in = std::fopen(faces_list, "rb")) {
        char buf[1024];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) text.append(buf, n);
        std::fclose(in);
    }
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        std::vector<std::string> f;
        for (size_t b = 0;;) {
            const size_t tab = line.find('\t', b);
            f.push_back(line.substr(b, tab == std::string::npos ? std::string::npos : tab - b));
            if (tab == std::string::npos) break;
            b = tab + 1;
        }
        if (f.size() != 6 || (f[5] != "first" && f[5] != "late")) {
            missing += std::string(missing.empty() ? "" : ", ") + "a face (" + faces_list + " reads \"" + line + "\")";
            continue;
        }
        out.push_back({Font_face{f[0], f[1], 0}, Font_face{f[0], f[3], 0}, f[5] == "late", {f[2], f[4]}});
    }
    if (out.empty() && missing.empty()) missing = std::string("the page's faces (") + faces_list + " is missing)";
    return out;
}

}  // namespace platform
