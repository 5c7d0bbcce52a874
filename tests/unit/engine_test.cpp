// The engine's lifecycle: notification order, scene loads at the end of the
// frame, routines and their clocks, destruction during a handler.

#include <gtest/gtest.h>

#include <string>

#include "engine/back_key.h"
#include "engine/engine.h"
#include "engine/published.h"
#include "engine/stand_ins.h"
#include "support/fakes.h"
#include "support/memory_prefs.h"

using namespace engine;

namespace {

// Builds small scenes from lambdas, drives the engine by hand and compares what the components
// recorded with the expected order. Load_scene only queues a scene; Apply_pending_load, or the end
// of the next Frame, puts it in place. Probes write to this shared list, which the fixture empties
// before each of its tests and the tests empty between steps, while Timer keeps a log of its own.
// The later tests check canvas matching, the services an engine needs or fills in, and the text
// height estimate.
std::vector<std::string> events;

class Probe : public Component {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;
    void Awake() override { events.push_back(name + ".awake"); }
    void On_enable() override { events.push_back(name + ".enable"); }
    void Start() override { events.push_back(name + ".start"); }
    void Update() override { events.push_back(name + ".update"); }
    void On_disable() override { events.push_back(name + ".disable"); }
    void On_pause(bool p) override { events.push_back(name + (p ? ".pause" : ".resume")); }
    void On_quit() override { events.push_back(name + ".quit"); }
    // Probes still alive when the fixture is torn down may write here after the test body; the
    // list is global and outlives them, and SetUp clears what they leave.
    ~Probe() override { events.push_back(name + ".destroy"); }
};

class Timer : public Component {
public:
    std::vector<std::string> log;
    // The coroutine reaches log through this, so the component must outlive the suspended routine.
    // Its wait runs on scaled time: at scale 0.5 it takes 4 real seconds.
    Routine Scaled() {
        co_await Wait_seconds{2};
        log.push_back("scaled");
    }
    // Ignores the time scale, so at 0.5 it finishes well ahead of Scaled.
    Routine Real() {
        co_await Wait_real_seconds{2};
        log.push_back("real");
    }
    // Logs on both sides of each wait, which shows in which call every part ran.
    Routine Frames() {
        log.push_back("f0");
        co_await Wait_next_frame{};
        log.push_back("f1");
        co_await Wait_end_of_frame{};
        log.push_back("eof");
    }
    bool flag = false;
    Routine Until() {
        co_await Wait_until{[this] { return flag; }};
        log.push_back("until");
    }
    // Has no end of its own; it runs until it is stopped, its object is deactivated or its scene
    // goes.
    Routine Forever() {
        for (;;) {
            co_await Wait_seconds{60};
            log.push_back("tick");
        }
    }
};

// Published as it wakes, withdrawn as it goes, as the game's panels are.
class Shown : public Component, public Published<Shown> {
public:
    void Awake() override { Publish(); }
    // Also runs for an instance that a later one has already replaced, and must then leave the
    // later one published.
    ~Shown() override { Unpublish(); }
};

// Counts runs of scene A's builder only, so that a reload can be told from the first load.
int scene_loads = 0;

struct Fixture : ::testing::Test {
    Memory_prefs prefs;
    Manual_clock clock;
    Seeded_random random;
    // The engine is given pointers to the three members above, so it is declared after them: it is
    // built last and destroyed first.
    Engine eng{Services{&prefs, &clock, &random}};
    void SetUp() override {
        events.clear();
        scene_loads = 0;
        eng.Register_scene("A", 0, [](Object& root) {
            ++scene_loads;
            root.Add_child("first").Add<Probe>("a");
            Object& hidden = root.Add_child("hidden");
            // Inactive before its probe is added, so h stays silent during the load and wakes at
            // its first activation.
            hidden.Set_active(false);
            hidden.Add<Probe>("h");
            root.Add_child("second").Add<Probe>("b");
        });
        eng.Register_scene("B", 1, [](Object& root) { root.Add_child("timer").Add<Timer>(); });
    }
};

}  // namespace

TEST_F(Fixture, components_wake_in_order_start_before_first_frame_and_sleep_while_inactive) {
    eng.Load_scene("A");
    eng.Apply_pending_load();
    // Each component is woken and enabled before the next one wakes, and Start waits for a frame.
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    events.clear();
    eng.Frame(0.1);
    // All pending starts run before the first update, not start and update component by component.
    EXPECT_EQ(events, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
    events.clear();
    eng.Root()->Find("hidden")->Set_active(true);
    // Awake and On_enable run inside Set_active itself; no frame is needed.
    EXPECT_EQ(events, (std::vector<std::string>{"h.awake", "h.enable"}));
    events.clear();
    eng.Root()->Find("first")->Set_active(false);
    EXPECT_EQ(events, (std::vector<std::string>{"a.disable"}));
    events.clear();
    eng.Pause(true);
    eng.Quit();
    // h precedes b because "hidden" was added before "second". It is told even though no frame has
    // run its Start.
    EXPECT_EQ(events, (std::vector<std::string>{"h.pause", "b.pause", "h.quit", "b.quit"}))
        << "inactive components are not told";
}

TEST_F(Fixture, scene_load_waits_for_the_end_of_the_frame_and_rebuilds_everything) {
    eng.Load_scene("A");
    eng.Apply_pending_load();
    // A step of zero is still a full frame; it gets the starts done, so that only updates show up
    // below.
    eng.Frame(0);
    events.clear();
    EXPECT_TRUE(eng.Load_scene("B"));
    // The refused name leaves the queued "B" in place, as the next frame shows.
    EXPECT_FALSE(eng.Load_scene("nope"));
    EXPECT_EQ(eng.Scene_name(), "A") << "nothing changes before the frame ends";
    eng.Frame(0);
    EXPECT_EQ(eng.Scene_name(), "B");
    // The old scene still gets its updates in the frame that replaces it. Then the active
    // components are disabled, and after that all are destroyed; h was never enabled, so it gets
    // no disable.
    EXPECT_EQ(events, (std::vector<std::string>{"a.update", "b.update", "a.disable", "b.disable",
                                                "a.destroy", "h.destroy", "b.destroy"}));
    // 0 is the number "A" was registered with. Its builder ran once at the start and runs again
    // here, hence two loads.
    eng.Load_scene(0);
    eng.Frame(0);
    EXPECT_EQ(scene_loads, 2);
    EXPECT_NE(eng.Root()->Find("first"), nullptr);
}

TEST_F(Fixture, routines_follow_their_clocks_and_end_with_their_component) {
    eng.Load_scene("B");
    eng.Apply_pending_load();
    Timer* t = eng.Root()->Find("timer")->Get<Timer>();
    eng.Set_time_scale(0.5f);
    t->Start_routine(t->Scaled());
    t->Start_routine(t->Real());
    t->Start_routine(t->Frames());
    t->Start_routine(t->Until());
    // Start_routine runs the body at once up to its first wait, so "f0" is there before any frame.
    EXPECT_EQ(t->log, (std::vector<std::string>{"f0"}));
    ASSERT_TRUE(eng.Next_deadline().has_value());
    EXPECT_EQ(*eng.Next_deadline(), 0.0) << "a frame routine needs the next frame";
    eng.Frame(1);
    // The end-of-frame wait began within this frame and is met in the same one.
    EXPECT_EQ(t->log, (std::vector<std::string>{"f0", "f1", "eof"}));
    eng.Frame(1.5);   // real 2.5, scaled 1.25
    EXPECT_EQ(t->log.back(), "real");
    t->flag = true;
    eng.Frame(1.5);   // scaled 2.0
    // Scaled time is now 0.5 × (1 + 1.5 + 1.5) = 2, exactly the wait, and reaching it is enough.
    EXPECT_EQ(t->log, (std::vector<std::string>{"f0", "f1", "eof", "real", "scaled", "until"}));
    EXPECT_TRUE(t->Routines().empty());

    eng.Set_time_scale(1);
    t->Start_routine(t->Forever());
    EXPECT_NEAR(*eng.Next_deadline(), 60.0, 1e-5) << "a window may sleep until then";
    // The first tick starts a new wait of 60 seconds, which the second frame meets in turn.
    eng.Frame(60);
    eng.Frame(60);
    EXPECT_EQ(std::count(t->log.begin(), t->log.end(), "tick"), 2);
    eng.Root()->Find("timer")->Set_active(false);
    EXPECT_TRUE(t->Routines().empty()) << "deactivation stops routines";
    eng.Root()->Find("timer")->Set_active(true);
    // Activation does not bring the stopped routine back; a new one is started so that the scene
    // load has something to end.
    t->Start_routine(t->Forever());
    eng.Load_scene("A");
    // This frame still runs in "B" and swaps the scenes at its end, which destroys the timer, so t
    // must not be used from here on. The second frame runs in "A" alone.
    eng.Frame(0);
    eng.Frame(0);
    EXPECT_FALSE(eng.Next_deadline().has_value()) << "routines die with the scene";
}

// Frames whose steps add up to the deadline in whole meet it, however the
// floating-point sum rounds, and no frame before the last one does.
TEST_F(Fixture, frame_steps_that_add_up_to_a_deadline_meet_it) {
    eng.Load_scene("B");
    eng.Apply_pending_load();
    Timer* t = eng.Root()->Find("timer")->Get<Timer>();
    for (int per_second : {60, 30, 144, 10, 7}) {
        eng.Frame(0.1);   // a start off the whole seconds
        t->log.clear();
        t->Start_routine(t->Forever());
        // Runs one frame fewer than a minute holds: at 10 a second, 599 frames make 59.9 seconds.
        // As 0.1 has no exact binary form, the sum of 600 such steps may miss 60 slightly.
        for (int f = 1; f < 60 * per_second; ++f) eng.Frame(1.0 / per_second);
        EXPECT_TRUE(t->log.empty()) << per_second << " frames a second: a tick before the minute";
        eng.Frame(1.0 / per_second);
        EXPECT_EQ(t->log, (std::vector<std::string>{"tick"})) << per_second << " frames a second";
        // Left running, this routine would have 59.9 seconds to go when the next pass starts its
        // own, and would add a second tick to the log.
        t->Stop_all_routines();
    }
}

TEST_F(Fixture, a_button_may_destroy_its_own_window_and_back_closes_the_topmost) {
    eng.Load_scene("B");
    eng.Apply_pending_load();
    Object& root = *eng.Root();
    auto make_window = [&](const std::string& name, int layer) {
        Object& layer_obj = root.Add_child(name);
        layer_obj.Add_canvas().sort_order = layer;
        Object& win = layer_obj.Add_child("win");
        win.Add<Probe>(name);
        Object* w = &win;
        // Both handlers run after make_window has returned, so they capture the window's pointer
        // by value.
        win.Add<Back_handler>().on_back = [w] { w->Destroy(); };
        Object& close = win.Add_child("close");
        close.Add_button().on_click = [w] { w->Destroy(); };
        return &close;
    };
    Object* low_close = make_window("low", 1);
    make_window("high", 5);
    // The handler destroys the window that holds the button and the handler itself, so their
    // memory has to last until Click has returned.
    EXPECT_TRUE(low_close->button()->Click());
    // A destroyed object can no longer be found at once, although its memory is still held.
    EXPECT_EQ(root.Find("low/win"), nullptr);
    eng.Frame(0);   // memory is released once the frame is over
    EXPECT_TRUE(Press_back(root));
    EXPECT_EQ(root.Find("high/win"), nullptr);
    // No frame has run since the last press, so a window waiting for release must not answer
    // again.
    EXPECT_FALSE(Press_back(root)) << "nothing left to close";

    Object& b = root.Add_child("b");
    int clicks = 0;
    b.Add_button().on_click = [&] { ++clicks; };
    b.button()->Set_interactable(false);
    // A button that is not interactable reports the click as not taken and leaves its handler
    // uncalled.
    EXPECT_FALSE(b.button()->Click());
    EXPECT_EQ(clicks, 0);
}

// Destroys another object in its Update, before that object's turn.
class Destroyer : public Component {
public:
    Object* victim = nullptr;
    void Update() override {
        // The pointer is cleared before the call, because Update runs again in later frames, when
        // the victim's memory is gone.
        if (victim) std::exchange(victim, nullptr)->Destroy();
    }
};

TEST_F(Fixture, an_object_destroyed_in_a_frame_gets_no_more_updates) {
    eng.Load_scene("A");
    eng.Apply_pending_load();
    eng.Frame(0);
    Object& killer = eng.Root()->Add_child("killer");
    killer.Set_sibling_index(0);   // runs before "second"
    killer.Add<Destroyer>().victim = eng.Root()->Find("second");
    events.clear();
    eng.Frame(0);
    // Destroy disables b on the spot, which puts "b.disable" ahead of a's update; the destructor
    // waits for the end of the frame.
    EXPECT_EQ(events, (std::vector<std::string>{"b.disable", "a.update", "b.destroy"}));
}

TEST_F(Fixture, the_latest_instance_is_published_until_it_goes) {
    eng.Register_scene("P", 2, [](Object& root) {
        root.Add_child("earlier").Add<Shown>();
        root.Add_child("later").Add<Shown>();
    });
    eng.Load_scene("P");
    eng.Apply_pending_load();
    Shown* later = eng.Root()->Find("later")->Get<Shown>();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(Shown::S, later) << "the later wakes second and replaces the earlier";
    eng.Root()->Find("earlier")->Destroy();
    eng.Frame(0);   // a destroyed object's memory goes at the frame's end
    EXPECT_EQ(Shown::S, later) << "the earlier going leaves the later published";
    eng.Root()->Find("later")->Destroy();
    eng.Frame(0);
    EXPECT_EQ(Shown::S, nullptr);
    eng.Load_scene("P");
    eng.Apply_pending_load();
    ASSERT_NE(Shown::S, nullptr);
    eng.Load_scene("A");
    // The old scene is destroyed within this call, without a frame in between.
    eng.Apply_pending_load();
    EXPECT_EQ(Shown::S, nullptr) << "a scene load takes the published instance with it";
}

TEST(Canvas_scaler, matches_height_below_ratio_two_and_width_from_two) {
    struct Case { int w, h; float match; };
    // The ratio is height over width: 2000 / 1000 is exactly 2 and gives 0, the width, while 1999
    // / 1000 gives 1, the height.
    for (Case c : {Case{1080, 1920, 1}, {1080, 2400, 0}, {1000, 2000, 0}, {1000, 1999, 1}, {540, 960, 1}})
        EXPECT_EQ(Canvas::Match_for_screen(c.w, c.h), c.match) << c.w << "x" << c.h;
}

// A platform that forgot a required service stops at the first scene load,
// naming what is missing, instead of crashing later in some game step.
TEST(Engine_services, a_scene_load_without_required_services_stops_and_says_so) {
    // The block runs in a child process, so the test process survives its end, and the text is
    // matched against what the child writes to stderr.
    EXPECT_DEATH(
        {
            Engine e{Services{}};
            e.Register_scene("S", 0, [](Object&) {});
            e.Load_scene("S");
            e.Apply_pending_load();
        },
        "needs a store, a wall clock and a random source");
}

TEST(Engine_services, optional_services_get_stand_ins) {
    Memory_prefs prefs;
    Manual_clock clock;
    Seeded_random random;
    // Only the three required services are given; building the engine fills in the others, and no
    // scene has to be loaded first.
    Engine e{Services{&prefs, &clock, &random}};
    ASSERT_NE(Sv().audio, nullptr);
    ASSERT_NE(Sv().ads, nullptr);
    ASSERT_NE(Sv().os, nullptr);
    ASSERT_NE(Sv().screen, nullptr);
    EXPECT_FALSE(Sv().ads->Rewarded_loaded());
    EXPECT_FALSE(Sv().os->Open_link("https://example.org"));
    EXPECT_EQ(Sv().os->Decimal_separator(), ".");
    EXPECT_EQ(Sv().screen->Width_px(), 1080);
}

// Without fonts a text's height is estimated line by line: a glyph 0.62 em
// wide (0.66 bold), a space 0.3, a CJK character 1.05, lines 1.45 em apart.
TEST(Text_estimate, counts_the_lines_a_text_wraps_to) {
    const Text_estimate est;
    struct Case {
        std::string text;
        int width;
        bool bold;
        int lines;
    };
    // At 40 px: a glyph 24.8, a space 12, a CJK character 42.
    for (const Case& c : {Case{"", 100, false, 0},
                          {"abc", 0, false, 1},                 // no wrapping
                          {"a\nb", 0, false, 2},
                          {"a\n", 0, false, 2},                 // as the font chain counts a trailing break
                          {"aaaa", 100, false, 1},              // 99.2 fits
                          {"aaaa", 100, true, 1},               // 105.6 bold does not, but a word is never cut
                          {"aaaa a", 100, false, 2},            // the word goes down with its space
                          {"aa   aa", 0, false, 1},
                          {"aaaaaaaaa", 100, false, 1},         // overflows whole
                          {"a aaaaaaaaa", 100, false, 2},       // and goes down whole
                          {"aaa :", 100, false, 1},             // a colon never goes down alone
                          {"aaa ;", 100, false, 1},
                          {"aa %", 100, false, 1},
                          {"aaa ,", 100, false, 2},             // a comma after a space may
                          {"a aa :", 100, false, 2},            // the colon goes down with its word
                          {"\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5", 100, false, 3},   // two a line
                          {"a aaaa", 100, false, 2}}) {
        // "aaa :" measures 74.4 + 12 + 24.8 = 111.2, over 100, yet stays on one line for the
        // colon's sake. "a aa :" measures 123.2 and breaks before "aa", which takes the colon
        // along.
        EXPECT_EQ(est.Lines(c.text, c.width, 40, c.bold), c.lines) << c.text << " at " << c.width;
        // A line is 1.45 × 40 = 58 pixels high, so empty text has height 0 and three lines take
        // 174.
        EXPECT_EQ(est.Wrapped_height_px(c.text, c.width, 40, c.bold), c.lines * 58) << c.text;
    }
}

TEST(Text_estimate, is_the_engines_stand_in) {
    Memory_prefs prefs;
    Manual_clock clock;
    Seeded_random random;
    Engine e{Services{&prefs, &clock, &random}};
    ASSERT_NE(dynamic_cast<Text_estimate*>(Sv().text_metrics), nullptr);
    // A longer text at a narrower width never comes out shorter.
    const std::string t = "A short text that wraps to a few lines at a narrow width";
    // At 2000 the whole text fits on one line, about 1359 pixels, so the narrow one must be
    // strictly higher.
    EXPECT_LT(Sv().text_metrics->Wrapped_height_px(t, 2000, 44, false), Sv().text_metrics->Wrapped_height_px(t, 400, 44, false));
    // Equal heights are allowed here, since the extra word may still fit on the last line.
    EXPECT_LE(Sv().text_metrics->Wrapped_height_px(t, 400, 44, false), Sv().text_metrics->Wrapped_height_px(t + " more", 400, 44, false));
}
