// The menu's prompts, the picture share and the developer shortcuts.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ads.h"
#include "ads/share.h"
#include "core/data.h"
#include "core/vocabulary.h"
#include "dev/cheats.h"
#include "support/headless.h"
#include "text/names.h"
#include "text/txt.h"

namespace {

void Open(Headless& h, const std::string& scene) {
    h.Load(scene);
    h.engine->Frame(0);
}

// A player record with these figures, then the menu as it starts.
void Menu_with(Headless& h, int32_t game_time, int32_t review, int32_t share, int32_t inst) {
    Open(h, "Main");
    Save_main& m = *Data::S->m_save;
    m.game_time = game_time;
    m.review_status = review;
    m.share_status = share;
    m.inst_status = inst;
    Data::S->Save_data();
    Open(h, "Main");
}

std::string Open_prompt(Headless& h) {
    std::string open;
    for (const char* p : {"Review_question", "Review_store", "Review_mail", "Share", "Install"})
        if (h.At(std::string("Prompts/") + p).Active_self()) open += (open.empty() ? "" : "+") + std::string(p);
    return open.empty() ? "none" : open;
}

int Windows_open(Headless&) {
    int n = 0;
    for (auto* c : {Data::S->canvas_for_inst}) c->Visit([&](engine::Object& o) { n += o.name == "Info_win" && o.Active_self(); });
    return n;
}

struct Dev_on {
    Dev_on() { Cheats::enabled = true; }
    ~Dev_on() { Cheats::enabled = false; }
};

void Hold(Headless& h, std::initializer_list<const char*> keys) {
    for (const char* k : keys) h.engine->keyboard.Press(k);
    h.engine->Frame(0);
    for (const char* k : keys) h.engine->keyboard.Release(k);
}

}  // namespace

TEST(Rewiew_and_share, one_due_prompt_opens_per_menu_start) {
    struct Case {
        int32_t game_time, review, share, inst;
        const char* open;
    };
    for (Case c : {Case{51, 0, 0, 0, "Share"}, {31, 0, 0, 0, "Review_question"}, {30, 0, 0, 0, "none"},
                   {81, 0, 1, 0, "Install"}, {81, 0, 1, 2, "Review_question"}, {101, 2, 1, 2, "Share"},
                   {100, 2, 1, 2, "none"}, {161, 2, 2, 1, "Install"}, {500, 2, 2, 2, "none"},
                   {61, 1, 2, 2, "Review_question"}, {60, 1, 2, 2, "none"}}) {
        Headless h;
        Menu_with(h, c.game_time, c.review, c.share, c.inst);
        EXPECT_EQ(Open_prompt(h), c.open) << "game_time " << c.game_time << " states " << c.review << c.share << c.inst;
        EXPECT_EQ(h.At("Canvas/Review_but").Active_self(), c.review == 1);
    }
}

TEST(Rewiew_and_share, postponing_and_each_reward_once) {
    Headless h;
    Menu_with(h, 51, 0, 0, 0);
    Rewiew_and_share& r = *Rewiew_and_share::S;
    Save_main& m = *Data::S->m_save;
    const int32_t start = m.prem_val;
    r.Share(1);
    EXPECT_EQ(m.share_status, 1);
    EXPECT_FALSE(h.At("Prompts/Share").Active_self());
    r.Rewiew(0);
    EXPECT_EQ(m.prem_val, start + 50);
    EXPECT_EQ(h.os.links.back(), "market://details?id=com.chainhold.game");
    r.Rewiew(1);   // reopened some other way: no second reward
    EXPECT_EQ(m.prem_val, start + 50);
    EXPECT_EQ(h.os.links.back().rfind("mailto:", 0), 0u);
    r.Inst(0);
    r.Inst(0);
    EXPECT_EQ(m.prem_val, start + 100);
    r.Share(0);
    r.Share(0);
    EXPECT_EQ(m.prem_val, start + 130);
    EXPECT_EQ(h.At("Canvas/Top/Diamonds/value").text()->Text(), Data::Num(start + 130)) << "the figure shows the gifts";
    r.Share(2);   // not an answer: closes and stores, changes nothing
    EXPECT_EQ(m.share_status, 2);
    EXPECT_EQ(m.prem_val, start + 130);
    Open(h, "Main");
    EXPECT_EQ(Data::S->m_save->prem_val, start + 130) << "every answer is stored at once";
    EXPECT_EQ(Open_prompt(h), "none");
}

TEST(Rewiew_and_share, review_postponed_once_shows_the_button_twice_hides_it) {
    Headless h;
    Menu_with(h, 31, 0, 2, 2);
    Rewiew_and_share::S->Answer_que(true);
    EXPECT_EQ(Open_prompt(h), "Review_store");
    Rewiew_and_share::S->Rewiew(2);
    Open(h, "Main");
    EXPECT_TRUE(h.At("Canvas/Review_but").Active_self());
    EXPECT_EQ(Open_prompt(h), "none") << "not due again before 60 months";
    Rewiew_and_share::S->Rewiew_start();
    Rewiew_and_share::S->Answer_que(false);
    EXPECT_EQ(Open_prompt(h), "Review_mail");
    Rewiew_and_share::S->Rewiew(2);
    Open(h, "Main");
    EXPECT_FALSE(h.At("Canvas/Review_but").Active_self());
    EXPECT_EQ(Data::S->m_save->review_status, 2);
}

TEST(Rewiew_and_share, a_link_that_cannot_open_is_told) {
    Headless h;
    h.os.links_open = false;
    Menu_with(h, 81, 2, 2, 0);
    Rewiew_and_share::S->Inst(0);
    EXPECT_EQ(Windows_open(h), 2) << "the thank-you and the failed link";
}

TEST(ShareImage, file_name_and_the_picture_copied_byte_for_byte) {
    EXPECT_EQ(ShareImage::File_name({2024, 3, 2, 14, 5, 9}), "2024-03-02-140509.png");
    Headless h;
    h.clock.now = {1709388309, 0};   // 2024-03-02 14:05:09 UTC
    Menu_with(h, 51, 0, 0, 0);
    const int32_t start = Data::S->m_save->prem_val;
    Rewiew_and_share::S->Share_confirm();
    Rewiew_and_share::S->Share_confirm();   // the same frame: one share, the second told
    h.engine->Frame(0);
    ASSERT_EQ(h.os.shares.size(), 1u);
    EXPECT_EQ(h.os.shares[0].path, "/data/2024-03-02-140509.png");
    EXPECT_EQ(h.os.files.at("/data/2024-03-02-140509.png"), h.os.resources.at("Screen"));
    EXPECT_EQ(h.os.shares[0].subject, Txt::wrd[0].Str());
    EXPECT_EQ(h.os.shares[0].message,
              Txt::wrd[1].Str() + "\n GooglePlay: https://play.google.com/store/apps/details?id=com.chainhold.game");
    EXPECT_EQ(Data::S->m_save->prem_val, start + 30) << "paid once the share started";
    EXPECT_EQ(Data::S->m_save->share_status, 2);
    EXPECT_FALSE(ShareImage::S->isProcessing);
}

TEST(ShareImage, the_saved_notice_only_where_a_copy_was_kept) {
    for (bool kept : {true, false}) {
        Headless h;
        h.os.share_keeps_file = kept;
        Menu_with(h, 51, 0, 0, 0);
        const int32_t start = Data::S->m_save->prem_val;
        Rewiew_and_share::S->Share_confirm();
        h.engine->Frame(0);
        ASSERT_EQ(h.os.shares.size(), 1u);
        EXPECT_EQ(Data::S->m_save->prem_val, start + 30) << "a share sheet is a share too";
        std::vector<std::string> told;
        Data::S->canvas_for_inst->Visit([&](engine::Object& o) {
            if (o.name == "Info_win" && o.Active_self()) told.push_back(o.Find("panel/info")->text()->Text());
        });
        const std::string saved = Txt::Fill_in(Txt::own[Own_text::share_saved].View(), {h.os.shares[0].path});
        // The reward's own notice is told either way; only the saved one depends.
        EXPECT_EQ(std::count(told.begin(), told.end(), saved), kept ? 1 : 0) << "kept " << kept;
        EXPECT_EQ(told.size(), kept ? 2u : 1u) << "kept " << kept;
    }
}

TEST(ShareImage, failures_pay_nothing_and_free_the_next_share) {
    struct Case {
        bool resource, writes, shares;
    };
    for (Case c : {Case{false, true, true}, {true, false, true}, {true, true, false}}) {
        Headless h;
        if (!c.resource) h.os.resources.clear();
        h.os.writes_work = c.writes;
        h.os.shares_work = c.shares;
        Menu_with(h, 51, 0, 0, 0);
        const int32_t start = Data::S->m_save->prem_val;
        Rewiew_and_share::S->Share_confirm();
        h.engine->Frame(0);
        EXPECT_EQ(Data::S->m_save->prem_val, start);
        EXPECT_EQ(Data::S->m_save->share_status, 0);
        EXPECT_FALSE(ShareImage::S->isProcessing);
        EXPECT_EQ(Windows_open(h), 1) << "the failure is told";
        EXPECT_TRUE(h.At("Prompts/Share").Active_self()) << "the prompt stays for another try";
    }
}

TEST(ShareImage, russian_subject_and_message) {
    Headless h;
    h.os.language = "ru";
    Menu_with(h, 51, 0, 0, 0);
    Rewiew_and_share::S->Share_confirm();
    h.engine->Frame(0);
    ASSERT_EQ(h.os.shares.size(), 1u);
    EXPECT_EQ(h.os.shares[0].subject, std::string(texts_ru.wrd[0]));
    EXPECT_EQ(h.os.shares[0].message.rfind(std::string(texts_ru.wrd[1]) + "\n GooglePlay: https://", 0), 0u);
}

TEST(Cheats, nothing_without_left_shift_or_without_dev) {
    for (bool dev : {false, true}) {
        Headless h;
        Cheats::enabled = dev;
        Open(h, "Game");
        const int32_t money = Data::S->save->money;
        Hold(h, {"M"});
        EXPECT_EQ(Data::S->save->money, money);
        Hold(h, {"RShift", "M"});
        EXPECT_EQ(Data::S->save->money, money);
        Hold(h, {"LShift", "M"});
        EXPECT_EQ(Data::S->save->money, dev ? money + 100000 : money);
        Cheats::enabled = false;
    }
}

TEST(Cheats, shift_m_u_in_one_frame) {
    Dev_on dev;
    Headless h;
    Open(h, "Game");
    Data& d = *Data::S;
    const int32_t money = d.save->money;
    const Grid before = d.slave_quan;
    Hold(h, {"LShift", "M", "U"});
    EXPECT_EQ(d.save->money, money + 100000);
    for (int t = 0; t < slave_type_count; ++t)
        for (int l = 0; l < level_count; ++l) EXPECT_EQ(d.slave_quan(t, l), before(t, l) + 1000);
}

TEST(Cheats, screenshot_names) {
    struct Case {
        std::string code;
        int w, h;
        std::string name;
    };
    const Civil_time at{2024, 3, 2, 14, 5, 9};
    for (const Case& c : {Case{"de", 1080, 1920, "screen_de_full_2024.3.2.14-5-9.jpg"},
                          {"ru", 2048, 1536, "screen_ru_iPad_2024.3.2.14-5-9.jpg"},
                          {"en", 1440, 2560, "screen_en_none_2024.3.2.14-5-9.jpg"},
                          {"jp", 1242, 2208, "screen_jp_iPhone_hd_2024.3.2.14-5-9.jpg"},
                          {"../x", 1080, 1920, "screen_en_full_2024.3.2.14-5-9.jpg"},
                          {"", 1080, 1920, "screen_en_full_2024.3.2.14-5-9.jpg"}})
        EXPECT_EQ(Cheats::Screenshot_name(c.code, c.w, c.h, at), c.name) << c.code;
}

TEST(Cheats, store_screenshot_stays_in_its_folder) {
    Dev_on dev;
    Headless h;
    h.clock.now = {1709388309, 0};
    Open(h, "Main");
    h.prefs.Set_string(Keys::land, "../x");
    Hold(h, {"LShift", "S"});
    ASSERT_EQ(h.screen.captures.size(), 1u);
    EXPECT_EQ(h.screen.captures[0], "/data/screenshots/screen_en_full_2024.3.2.14-5-9.jpg");
}

TEST(Cheats, shift_r_clears_the_store_and_the_language_is_detected_again) {
    Dev_on dev;
    Headless h;
    Open(h, "Game");
    ASSERT_EQ(h.prefs.Get_string(Keys::land), "en");
    h.os.language = "de";
    Hold(h, {"LShift", "R"});
    EXPECT_EQ(h.engine->Scene_name(), "Main");
    EXPECT_FALSE(h.prefs.Has(Keys::save));
    EXPECT_EQ(h.prefs.Get_string(Keys::land), "de");
    EXPECT_EQ(h.prefs.Get_int(Keys::cleared), 1) << "the clear leaves its mark, so no backup refills the store";
}

// What the store did at open is told once, in the player's language.
TEST(Cheats, the_store_recovery_is_told_in_the_stored_language) {
    Headless h;
    h.prefs.Set_string(Keys::land, "de");
    Data::notices.clear();
    Data::store_recovery = {engine::Store_recovery::Kind::empty_restored, "", "/data/chainhold.db.empty-1",
                            "/data/backups/rot-1.db"};
    Open(h, "Main");
    ASSERT_EQ(Data::notices.size(), 1u);
    EXPECT_EQ(Data::notices[0], "Ihr Spielstand war leer, daher wurde die neueste Sicherung, /data/backups/rot-1.db, "
                                "wiederhergestellt. Die leere Datei liegt unter /data/chainhold.db.empty-1.");
    EXPECT_EQ(Data::store_recovery.kind, engine::Store_recovery::Kind::none);
    Data::notices.clear();
}

TEST(Cheats, shift_y_catches_up_twelve_months) {
    Dev_on dev;
    Headless h;
    Open(h, "Game");
    const int32_t minutes = Data::S->save->time_minutes;
    Hold(h, {"LShift", "Y"});
    h.engine->Frame(0);
    EXPECT_EQ(Data::S->save->time_minutes, minutes + 12 * Clock::minutes_per_month);
}

TEST(Cheats, plus_time_keeps_the_months_already_owed) {
    Headless h;
    Open(h, "Game");
    h.clock.Advance(3 * 3600);   // three months owed, not yet counted
    const int32_t minutes = Data::S->save->time_minutes;
    Cheats::S->Plus_time(Ad_rules::skip_minutes);
    h.engine->Frame(0);
    h.engine->Frame(0);
    EXPECT_EQ(Data::S->save->time_minutes, minutes + 4 * Clock::minutes_per_month);
}

TEST(Cheats, menu_shortcuts_never_reach_the_last_game) {
    Dev_on dev;
    Headless h;
    Open(h, "Game");
    Open(h, "Main");
    EXPECT_EQ(Cheats::S, nullptr);
    Hold(h, {"LShift", "M", "Y", "W"});
    EXPECT_EQ(h.engine->Scene_name(), "Main");
}
