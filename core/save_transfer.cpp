/*
 * Packs the stored game into one line of text and unpacks such a text back into rows for the
 * store. Export gathers the records and count grids into one JSON object, deflates it, and puts a
 * save version and a checksum before the Base64 form. Read undoes those layers in reverse and
 * refuses a value that the ordinary loader would repair, gathering its result in a Content without
 * writing to the store. Apply then writes that Content, checking nothing itself, so it must be
 * given one that Read filled and returned true for.
 */
#include "core/save_transfer.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

#include "core/records.h"
#include "core/time_text.h"
#include "core/vocabulary.h"

namespace {

constexpr std::string_view magic = "chainhold-save:";
// Far above any real save (a few kilobytes), so a hostile text cannot make
// the reader inflate without end.
constexpr size_t max_json_bytes = 1 << 20;

// The position of a character is the six-bit value it stands for; the ranges in Unbase64 must
// match this order.
constexpr char b64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes make four characters, and a short last group is filled up with '='. The single byte
// 77 gives n = 0x4D0000, whose top six-bit parts are 19 and 16, so the result is "TQ==".
std::string Base64(const std::string& in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    for (size_t i = 0; i < in.size(); i += 3) {
        // The step through uint8_t matters where char is signed: a byte of 128 or more would
        // otherwise widen with its high bits set and spoil the rest of the group.
        uint32_t n = uint32_t(uint8_t(in[i])) << 16;
        if (i + 1 < in.size()) n |= uint32_t(uint8_t(in[i + 1])) << 8;
        if (i + 2 < in.size()) n |= uint32_t(uint8_t(in[i + 2]));
        out += b64[(n >> 18) & 63];
        out += b64[(n >> 12) & 63];
        out += i + 1 < in.size() ? b64[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? b64[n & 63] : '=';
    }
    return out;
}

// Gives nothing for a length that is not a multiple of four, a foreign character or misplaced
// padding; an empty input gives an empty string. "TQ==" rebuilds n = 0x4D0000 with pad at 2, so
// only the byte 77 is written.
std::optional<std::string> Unbase64(std::string_view in) {
    if (in.size() % 4 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < in.size(); i += 4) {
        const bool last = i + 4 == in.size();
        int pad = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = in[i + k];
            // Padding counts only in the last two places of the final group. Anywhere else '='
            // falls through to value(), which gives -1 and refuses the text.
            if (c == '=' && last && k >= 2) {
                ++pad;
                n <<= 6;
                continue;
            }
            int v = value(c);
            // Once a '=' has been seen no ordinary character may follow, so "TQ=A" is refused.
            if (v < 0 || pad) return std::nullopt;
            n = (n << 6) | uint32_t(v);
        }
        out += char(n >> 16);
        if (pad < 2) out += char((n >> 8) & 255);
        if (pad < 1) out += char(n & 255);
    }
    return out;
}

uint32_t Crc(const std::string& bytes) {
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

std::string Hex8(uint32_t v) {
    // Eight digits and the closing zero. The leading zeros keep the width fixed, which lets Read
    // cut the checksum out by position.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// Unpacks a zlib stream chunk by chunk, since the unpacked size is not known beforehand. Gives
// nothing if the stream is faulty, incomplete, too large or followed by further bytes.
std::optional<std::string> Inflate(const std::string& in) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    std::string out;
    char buf[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, sizeof buf - z.avail_out);
        // Checked after every chunk, so the output passes the limit by at most one buffer. The
        // error code is borrowed to end the loop and make `whole` false.
        if (out.size() > max_json_bytes) rc = Z_MEM_ERROR;
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;   // the stream ended early
    }
    // The end marker alone is not enough: input left over after it means the text holds more than
    // the one stream.
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

std::string Deflate(const std::string& in) {
    // `size` goes in as the room available, the most zlib may need for this input, and comes back
    // as the length written; hence the resize below.
    uLongf size = compressBound(uLong(in.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()), uLong(in.size()),
              Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

// The first member where the record as read differs from the text: only an
// array shorter than its table can (a longer one is noted as a repair).
std::string Short_array(const Record_json& given, const Record_json& read) {
    for (const auto& [name, v] : read.items()) {
        // at() needs the member to be there. Strict calls this only after the notes show none
        // missing, and `read` has no members beyond the record's own.
        const Record_json& g = given.at(name);
        if (v.is_array() && g.size() != v.size())
            return "\"" + name + "\" has " + std::to_string(g.size()) + " values, not " + std::to_string(v.size());
    }
    return {};
}

// Reads one record through the ordinary loader, then turns whatever the loader would tolerate into
// a refusal. `into` must already have its arrays at table length, and `why` must be empty on
// entry, because the result is simply whether it still is.
template <class Record>
bool Strict(const Record_json& doc, const char* member, Record& into, std::string& why) {
    auto it = doc.find(member);
    if (it == doc.end()) {
        why = "\"" + std::string(member) + "\" is missing";
        return false;
    }
    if (!it->is_object()) {
        why = "\"" + std::string(member) + "\" is not a record";
        return false;
    }
    const std::string text = it->dump();
    Read_notes notes;
    std::string error;
    bool ok;
    // The zero pads for the rival arrays never reach an accepted record: a missing array is
    // refused through the notes and a short one through Short_array.
    if constexpr (std::is_same_v<Record, Save>)
        ok = Read_record(text, into, error, [](bool, int) { return 0.0f; }, &notes);
    else
        ok = Read_record(text, into, error, &notes);
    const std::string in = " in \"" + std::string(member) + "\"";
    if (!ok) why = error + in;
    else if (!notes.missing.empty()) why = "\"" + notes.missing.front() + "\" is missing" + in;
    else if (!notes.repairs.empty()) why = "a value is out of range" + in + " (" + notes.repairs.front() + ")";
    else if (notes.last_time_unreadable) why = "\"last_time\" is not a date" + in;
    else if (std::string s = Short_array(*it, To_json(into)); !s.empty()) why = s + in;
    return why.empty();
}

}  // namespace

// Sets `text` only on success. Without a stored run the document holds the player record alone,
// and Read takes the absence of the run's key to mean the same.
bool Save_transfer::Export(const engine::Prefs& prefs, std::string& text, std::string& why) {
    Record_json doc = Record_json::object();
    auto record = [&](const char* key) {
        Record_json j;
        if (Parse_object(prefs.Get_string(key), j) != Json_fault::none) {
            why = "the stored record \"" + std::string(key) + "\" is not readable";
            return false;
        }
        doc[key] = std::move(j);
        return true;
    };
    if (!record(Keys::save_main)) return false;
    if (prefs.Has(Keys::save)) {
        if (!record(Keys::save)) return false;
        for (const Grid_store& g : grid_stores) {
            Record_json cells = Record_json::array();
            // Cells go out in the store's own order, row * level_count + level, so a position in
            // the list is also the number in the cell's key.
            for (int c = 0; c < g.rows * level_count; ++c) {
                // A cell the run never loaded since it went wrong: opening the run repairs it.
                const std::string key = Cell_key(g, c);
                // The fallback lies just below the valid range, 0 for a price and -1 for a count,
                // so getting it back fails the test below.
                const int32_t v = prefs.Get_int(key, g.lowest - 1);
                if (!prefs.Has(key) || v < g.lowest || v != prefs.Get_int(key, g.lowest)) {
                    why = "the stored cell \"" + key + "\" is not one the game wrote";
                    return false;
                }
                cells.push_back(v);
            }
            doc[g.key] = std::move(cells);
        }
    }
    // The checksum covers the packed bytes, not the JSON, so Read can test it before inflating
    // anything.
    const std::string packed = Deflate(doc.dump());
    text = std::string(magic) + std::to_string(version) + ":" + Hex8(Crc(packed)) + ":" + Base64(packed);
    return true;
}

// Peels off the prefix, version, checksum, Base64 and compression in turn, then checks the
// contents. `out` is assigned only at the very end, so a refused text leaves it as it was.
bool Save_transfer::Read(const std::string& raw, Content& out, std::string& why) {
    // A text pasted from elsewhere may come with spaces or line breaks around it.
    const size_t first = raw.find_first_not_of(" \t\r\n");
    const size_t last = raw.find_last_not_of(" \t\r\n");
    const std::string_view text = first == std::string::npos ? std::string_view{}
                                                             : std::string_view(raw).substr(first, last - first + 1);
    if (text.substr(0, magic.size()) != magic) {
        why = "it is not a saved game of Chainhold";
        return false;
    }
    std::string_view rest = text.substr(magic.size());
    const size_t colon = rest.find(':');
    int v = 0;
    // At most six digits keep v at 999999 or less, so the sum below cannot overflow an int.
    bool digits = colon != std::string_view::npos && colon > 0 && colon <= 6;
    for (size_t i = 0; digits && i < colon; ++i) {
        if (rest[i] < '0' || rest[i] > '9') digits = false;
        else v = v * 10 + (rest[i] - '0');
    }
    if (!digits) {
        why = "it is damaged (its version cannot be read)";
        return false;
    }
    // Tested before the rest is looked at, so a text from a later save version gets this reason
    // even if its layout after the version differs.
    if (v > version) {
        why = "it was made by a newer version of the game (save version " + std::to_string(v) +
              "; this one reads up to " + std::to_string(version) + ")";
        return false;
    }
    if (v < 1) {
        why = "it is damaged (save version " + std::to_string(v) + ")";
        return false;
    }
    rest = rest.substr(colon + 1);
    // Eight checksum digits, a colon and at least one character of data make ten.
    if (rest.size() < 10 || rest[8] != ':') {
        why = "it is damaged (its checksum is missing)";
        return false;
    }
    const std::string sum(rest.substr(0, 8));
    std::optional<std::string> packed = Unbase64(rest.substr(9));
    if (!packed) {
        why = "it is damaged (cut short or changed)";
        return false;
    }
    if (Hex8(Crc(*packed)) != sum) {
        why = "it is damaged (the checksum does not match)";
        return false;
    }
    std::optional<std::string> json = Inflate(*packed);
    if (!json) {
        why = "it is damaged (it cannot be unpacked)";
        return false;
    }
    Record_json doc;
    switch (Parse_object(*json, doc)) {
        case Json_fault::none: break;
        case Json_fault::too_deep: why = "it is damaged (it cannot be unpacked)"; return false;
        case Json_fault::out_of_range: why = "a number in it is out of range"; return false;
        case Json_fault::syntax:
        case Json_fault::not_object: why = "it is damaged (its contents are not readable)"; return false;
    }

    Content c;
    Save_main m;
    // The loader keeps the length of the arrays it is given, so they need their table length
    // before Strict runs; the same holds for the run below.
    m.mods_open.assign(mod_count, false);
    if (!Strict(doc, Keys::save_main, m, why)) return false;
    c.rows[Keys::save_main] = Save_text(m);
    c.has_run = doc.contains(Keys::save);
    if (c.has_run) {
        Save s;
        Size_new_run_arrays(s, std::vector<float>(level_count, 0.0f));
        if (!Strict(doc, Keys::save, s, why)) return false;
        c.rows[Keys::save] = Save_text(s);
        for (const Grid_store& g : grid_stores) {
            auto it = doc.find(g.key);
            const std::string name = "\"" + std::string(g.key) + "\"";
            if (it == doc.end()) {
                why = name + " is missing";
                return false;
            }
            const size_t cells = size_t(g.rows * level_count);
            if (!it->is_array() || it->size() != cells) {
                why = name + " is not a list of " + std::to_string(cells) + " counts";
                return false;
            }
            for (size_t i = 0; i < cells; ++i) {
                const Record_json& x = (*it)[i];
                int64_t v = -1;
                // A number too large for a cell becomes -1, which is below the lowest value of
                // every grid and so fails the range test.
                if (x.is_number_unsigned()) v = x.get<uint64_t>() > uint64_t(INT32_MAX) ? -1 : int64_t(x.get<uint64_t>());
                else if (x.is_number_integer()) v = x.get<int64_t>();
                const bool whole = x.is_number_integer() || x.is_number_unsigned();
                const bool in_range = v >= g.lowest && v <= INT32_MAX;
                if (!whole || !in_range) {
                    why = name + "[" + std::to_string(i) + "] is not " + (g.lowest > 0 ? "a price" : "a count") +
                          " from " + std::to_string(g.lowest) + " to " + std::to_string(INT32_MAX);
                    return false;
                }
                c.rows[Cell_key(g, int(i))] = int32_t(x.get<int64_t>());
            }
        }
    }
    // Dropping an unknown member would lose part of the game unnoticed, so the whole text is
    // refused instead.
    for (const auto& [key, value] : doc.items()) {
        bool known = key == Keys::save_main || key == Keys::save;
        for (const Grid_store& g : grid_stores) known = known || key == g.key;
        if (!known) {
            why = "it holds a member this version does not know (\"" + key + "\")";
            return false;
        }
    }
    out = std::move(c);
    return true;
}

// Replaces the stored game and returns whether the commit succeeded. With a run in the text the
// rows cover every grid cell, so no old count survives.
bool Save_transfer::Apply(const Content& c, engine::Prefs& prefs) {
    for (const auto& [key, value] : c.rows) {
        if (std::holds_alternative<int32_t>(value)) prefs.Set_int(key, std::get<int32_t>(value));
        else prefs.Set_string(key, std::get<std::string>(value));
    }
    // A text without a run must also remove the present one, cells included, or the old run would
    // remain beside the imported player record.
    if (!c.has_run) {
        prefs.Delete(Keys::save);
        for (const Grid_store& g : grid_stores)
            for (int i = 0; i < g.rows * level_count; ++i) prefs.Delete(Cell_key(g, i));
    }
    // The text carries no months: the replaced run's history goes with it.
    prefs.Delete_rows();
    return prefs.Commit();
}
