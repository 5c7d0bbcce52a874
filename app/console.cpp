#include "app/console.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "core/data.h"
#include "core/decimal_text.h"
#include "core/records.h"
#include "core/time_text.h"
#include "engine/back_key.h"
#include "platform/tree_layout.h"
#include "scenes/scenes.h"
#include "shell/inter.h"

namespace app {

using Json = nlohmann::ordered_json;

namespace {

Json Error(const std::string& why) { return Json{{"error", why}}; }

Json Rows(const Grid& g) {
    Json rows = Json::array();
    for (int r = 0; r < g.Rows(); ++r) {
        Json row = Json::array();
        for (int c = 0; c < g.Cols(); ++c) row.push_back(g(r, c));
        rows.push_back(row);
    }
    return rows;
}

// The records as stored: their own JSON text read back.
Json Record(const Record_json& j) { return Json::parse(j.dump()); }

Json Color_json(engine::Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

// The part of a placed object inside its clip (a list's rows scroll out of
// it), in whole pixels: [x, y, w, h], zero wide or high when none shows.
Json Rect_json(const platform::Placed& p) {
    const platform::Px_rect r = p.box.Intersect(p.clip);
    const long x0 = std::lround(r.x), y0 = std::lround(r.y);
    const long x1 = std::lround(r.x + r.w), y1 = std::lround(r.y + r.h);
    return Json::array({x0, y0, x1 - x0, y1 - y0});
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

bool Parse_seconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    std::optional<double> v = Parse_decimal(s);
    if (v) out = *v;
    return v.has_value();
}

// Whether a tap at (x, y) reaches the button `o`, as the window's pointer
// reads it: the topmost object there is `o` or lies inside it, with no slider
// or list between them to take the press.
bool Tap_reaches(const std::vector<platform::Placed>& placed, const engine::Object* o, float x, float y) {
    const platform::Placed* hit = platform::Hit(placed, x, y);
    for (const engine::Object* at = hit ? hit->object : nullptr; at; at = at->Parent()) {
        if (at == o) return true;
        if (at->button() || at->slider() || at->list()) return false;
    }
    return false;
}

// The object over `o` where a tap on it lands, or nullptr when a tap reaches
// it somewhere in what shows of it. Points on a grid over that part: a label
// or icon over the middle of a button still leaves it tappable around it.
const engine::Object* Covering(engine::Object& root, const engine::Screen& screen, const engine::Object* o) {
    const std::vector<platform::Placed> placed = platform::Lay_out(root, screen.Width_px(), screen.Height_px());
    const platform::Placed* p = platform::Find_placed(placed, o);
    if (!p) return nullptr;
    const platform::Px_rect r = p->box.Intersect(p->clip);
    // Scrolled out of its list's view, a row stays reachable as before.
    if (r.Empty()) return nullptr;
    constexpr int n = 5;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (Tap_reaches(placed, o, r.x + r.w * (float(i) + 0.5f) / n, r.y + r.h * (float(j) + 0.5f) / n))
                return nullptr;
    const platform::Placed* top = platform::Hit(placed, r.x + r.w / 2, r.y + r.h / 2);
    return top ? top->object : nullptr;
}

}  // namespace

// The stored form of a moment has four digits of year, and the game's records
// start in 1600: outside those years a moment cannot be stored and read back.
constexpr int64_t clock_first = -11676096000;   // 1600-01-01T00:00:00Z
constexpr int64_t clock_last = 253402300799;    // 9999-12-31T23:59:59Z

bool In_clock_range(engine::Local_time t) {
    return t.unix_seconds >= clock_first && t.unix_seconds <= clock_last;
}

std::string Clock_range_text() { return "the clock runs from the year 1600 to 9999"; }

std::optional<engine::Local_time> Parse_console_time(const std::string& text) {
    // "Z" is UTC, as ISO 8601 writes it; the stored form always has an offset.
    if (text.size() > 1 && text.back() == 'Z') return Parse_local_time(text.substr(0, text.size() - 1) + "+00:00");
    return Parse_local_time(text);
}

Console::Console(engine::Prefs& prefs, engine::Os& os, engine::Audio& audio, engine::Screen& screen,
                 uint64_t seed, engine::Local_time now, engine::Ads* ads, engine::Backups* backups)
    : clock_(now), random_(seed) {
    engine::Services sv;
    sv.prefs = &prefs;
    sv.clock = &clock_;
    sv.random = &random_;
    sv.audio = &audio;
    sv.os = &os;
    sv.screen = &screen;
    sv.ads = ads;
    sv.backups = backups;
    own_ = std::make_unique<engine::Engine>(sv);
    engine_ = own_.get();
    scenes::Register_all(*engine_);
}

Console::Console(engine::Engine& live) : clock_(live.services.clock->Now()), random_(0), engine_(&live), live_(true) {}

Console::~Console() = default;

void Console::Start() {
    engine_->Load_scene("Loader");
    engine_->Apply_pending_load();
    // The loader opens the menu in its first frame.
    engine_->Frame(0);
    engine_->Frame(0);
}

Json Console::State() const {
    Json s;
    s["scene"] = engine_->Scene_name();
    Data* d = Data::S;
    s["Save"] = d && d->save ? Record(To_json(*d->save)) : Json(nullptr);
    s["Save_main"] = d && d->m_save ? Record(To_json(*d->m_save)) : Json(nullptr);
    s["slave_quan"] = d ? Rows(d->slave_quan) : Json::array();
    s["slave_to_build"] = d ? Rows(d->slave_to_build) : Json::array();
    s["slave_price"] = d ? Rows(d->slave_price) : Json::array();
    s["employ_to_ent"] = d ? Rows(d->employ_to_ent) : Json::array();
    // The keys come unique and sorted; appended directly, since inserting
    // each through the ordered object's lookup is quadratic in their number.
    auto all = engine_->services.prefs->All();
    Json store = Json::object();
    auto& members = store.get_ref<Json::object_t&>();
    members.reserve(all.size());
    for (auto& [k, v] : all) {
        if (std::holds_alternative<int32_t>(v)) members.emplace_back(k, std::get<int32_t>(v));
        else members.emplace_back(k, std::get<std::string>(v));
    }
    s["store"] = std::move(store);
    s["profit_money"] = d ? Json(d->profit_money) : Json(nullptr);
    Json header = nullptr;
    if (Inter* in = Inter::S) {
        header = Json::object();
        const std::pair<const char*, engine::Text_label*> figures[] = {
            {"money", in->money_txt},   {"guards", in->secur_txt},    {"rebels", in->bunt_txt},
            {"balance", in->profit_txt}, {"slaves", in->slaves_all_txt}, {"date", in->time_txt}};
        for (auto& [name, label] : figures)
            header[name] = Json{{"text", label->Text()}, {"color", Color_json(label->Col())}};
    }
    s["header"] = header;
    Json draws = Json::array();
    for (const Draw& dr : random_.Log()) {
        if (dr.is_float)
            draws.push_back(Json::array({"float", float(dr.low), float(dr.high), float(dr.value)}));
        else
            draws.push_back(Json::array({"int", int32_t(dr.low), int32_t(dr.high), int32_t(dr.value)}));
    }
    s["draws"] = draws;
    return s;
}

Json Console::Tree(const std::string& path) const {
    engine::Object* root = engine_->Root();
    engine::Object* at = root && !path.empty() ? root->Find(path) : root;
    if (!at) return Error("no object at \"" + path + "\"");
    if (!at->Active_in_tree()) return Error("\"" + path + "\" is hidden");
    // Where each object lands on the screen, as the window lays it out, so a
    // script can touch what a player would.
    const engine::Screen& screen = *engine_->services.screen;
    const std::vector<platform::Placed> placed = platform::Lay_out(*root, screen.Width_px(), screen.Height_px());
    std::unordered_map<const engine::Object*, const platform::Placed*> place_of;
    for (const platform::Placed& p : placed) place_of.emplace(p.object, &p);
    Json objects = Json::array();
    std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
        if (!o.Active_self()) return;
        Json e;
        e["path"] = o.Path();
        if (auto it = place_of.find(&o); it != place_of.end()) e["rect"] = Rect_json(*it->second);
        if (auto* t = o.text()) {
            e["text"] = t->Text();
            e["color"] = Color_json(t->Col());
        }
        if (auto* im = o.image()) {
            if (!im->Sprite().empty()) e["image"] = im->Sprite();
            e["image_color"] = Color_json(im->Col());
            if (!(im->Fill() == engine::white)) e["image_fill"] = Color_json(im->Fill());
        }
        if (auto* b = o.button()) e["interactable"] = b->Interactable();
        if (auto* sl = o.slider()) e["value"] = sl->Value();
        objects.push_back(e);
        for (auto& ch : o.Children()) walk(*ch);
    };
    walk(*at);
    return Json{{"tree", objects}};
}

Json Console::Click(const std::string& path) {
    if (path.empty()) return Error("click needs a path");
    engine::Object* root = engine_->Root();
    engine::Object* o = root ? root->Find(path) : nullptr;
    if (!o) return Error("no object at \"" + path + "\"");
    if (!o->Active_in_tree()) return Error("\"" + path + "\" is hidden");
    if (!o->button()) return Error("\"" + path + "\" is not a button");
    if (!o->button()->Interactable()) return Error("\"" + path + "\" is not interactable");
    // A panel, window or question over the button takes the tap in the window.
    if (const engine::Object* cover = Covering(*root, *engine_->services.screen, o))
        return Error("\"" + path + "\" is covered by \"" + cover->Path() + "\"");
    o->button()->Click();
    Step(0);
    return Json{{"clicked", path}, {"scene", engine_->Scene_name()}};
}

Json Console::Keys(const std::string& keys) {
    if (keys.empty()) return Error("key needs key names, for example LShift+M");
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= keys.size()) {
        size_t plus = keys.find('+', start);
        std::string k = keys.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        if (k.empty()) return Error("empty key name in \"" + keys + "\"");
        names.push_back(k);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    for (auto& k : names) {
        engine_->keyboard.Press(k);
        // As in the window: the back key closes the topmost window or panel.
        if (k == "Escape" && engine_->Root()) engine::Press_back(*engine_->Root());
    }
    Step(1.0 / 60);
    for (auto& k : names) engine_->keyboard.Release(k);
    return Json{{"keys", names}};
}

// Advances game time and the wall clock together by `seconds` in one frame.
void Console::Step(double seconds) {
    wall_fraction_ += seconds;
    // Steps that add up to whole seconds move the wall clock by them, not by
    // one less for a rounding short.
    double whole = std::floor(wall_fraction_ + engine::Engine::deadline_slack);
    clock_.now.unix_seconds += int64_t(whole);
    wall_fraction_ -= whole;
    engine_->Frame(seconds);
}

Json Console::Wait(const std::string& arg) {
    double seconds;
    if (!Parse_seconds(arg, seconds) || seconds < 0 || seconds > 1e9)
        return Error("wait needs a number of seconds from 0 to 1e9");
    engine::Local_time end = clock_.now;
    end.unix_seconds += int64_t(std::ceil(seconds + wall_fraction_));
    if (!live_ && !In_clock_range(end)) return Error("wait: the clock would leave its range: " + Clock_range_text());
    double left = seconds;
    // Jump from one routine deadline to the next; a routine that waits for a
    // frame or a condition is given frames at 60 a second.
    long frames = 0;
    while (left > engine::Engine::deadline_slack && frames < 10'000'000) {
        auto next = engine_->Next_deadline();
        double step = next ? std::max(*next, 0.0) : left;
        if (step <= 0) step = 1.0 / 60;
        // The last step lands on the end, so a check due then runs.
        if (step > left - engine::Engine::deadline_slack) step = left;
        Step(step);
        left -= step;
        ++frames;
    }
    Step(0);
    return Json{{"waited", seconds}, {"now", Format_local_time(engine_->services.clock->Now())}};
}

Json Console::Set_clock(const std::string& arg) {
    if (live_) return Error("clock: the page keeps the browser's time");
    engine::Local_time to = clock_.now;
    if (!arg.empty() && (arg[0] == '+' || arg[0] == '-')) {
        double seconds;
        if (!Parse_seconds(arg.substr(1), seconds) || std::fabs(seconds) > 1e12)
            return Error(std::string("clock ") + arg[0] + "SECONDS needs a number");
        to.unix_seconds += (arg[0] == '+' ? 1 : -1) * int64_t(seconds);
    } else {
        auto t = Parse_console_time(arg);
        if (!t) return Error("clock needs +SECONDS or a time like 2026-12-22T20:00:00+01:00");
        to = *t;
    }
    if (!In_clock_range(to)) return Error("clock: " + Clock_range_text() + ", not " + Format_local_time(to));
    clock_.now = to;
    return Json{{"now", Format_local_time(clock_.Now())}};
}

void Console::Take_notices(Json& answer) {
    if (live_ || Data::notices.empty()) return;
    // The player is told once: on standard error, and in this answer.
    for (auto& n : Data::notices) std::fprintf(stderr, "notice: %s\n", n.c_str());
    if (answer.is_object()) answer["notices"] = Data::notices;
    Data::notices.clear();
}

Json Console::Dispatch(const std::string& cmd, const std::string& arg, bool& done) {
    if (cmd == "scene") return Json{{"scene", engine_->Scene_name()}, {"number", engine_->Scene_number()}};
    if (cmd == "load") {
        if (arg.empty()) return Error("load needs a scene name: Main or Game");
        if (!engine_->Load_scene(arg)) return Error("no scene \"" + arg + "\"");
        engine_->Apply_pending_load();
        Step(0);
        return Json{{"scene", engine_->Scene_name()}};
    }
    if (cmd == "state") return State();
    if (cmd == "tree") return Tree(arg);
    if (cmd == "click") return Click(arg);
    if (cmd == "key") return Keys(arg);
    if (cmd == "wait") return Wait(arg);
    if (cmd == "clock") return Set_clock(arg);
    if (cmd == "quit") {
        if (live_) return Error("quit: a page is closed, not quit");
        engine_->Quit();
        quitted_ = true;
        done = true;
        return Json{{"quit", true}};
    }
    return Error("unknown command \"" + cmd + "\"");
}

Json Console::Run(const std::string& raw, bool& done) {
    std::string line = Trim(raw);
    size_t sp = line.find_first_of(" \t");
    std::string cmd = line.substr(0, sp);
    std::string arg = sp == std::string::npos ? std::string() : Trim(line.substr(sp));
    Json answer;
    try {
        answer = cmd.empty() ? Error("empty command") : Dispatch(cmd, arg, done);
        // The console's time stands still between commands, so what a
        // command changed is stored before it is answered.
        if (Data::S && !quitted_) Data::S->Save_data();
    } catch (const std::exception& e) {
        answer = Error(std::string("failed: ") + e.what());
    }
    Take_notices(answer);
    return answer;
}

void Console::Serve(std::istream& in, std::ostream& out) {
    std::string line;
    bool done = false;
    while (!done && std::getline(in, line)) {
        Json a = Run(line, done);
        out << a.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
    }
    if (!quitted_) engine_->Quit();
}

}  // namespace app
