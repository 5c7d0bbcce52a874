/*
 * Shares a picture through the system and runs the menu's three prompts. ShareImage writes the
 * picture to a file and hands it over in a routine that allows one share at a time.
 * Rewiew_and_share opens the first due prompt in Start; the answer comes back through Rewiew,
 * Share or Inst, which moves that prompt's status in the save, pays if it was not done, and hides
 * the panel. The two classes meet in Share_confirm, where the gift waits for the share to start.
 */
#include "ads/share.h"

#include <cstdio>
#include <utility>

#include "ads/ads.h"
#include "core/build_settings.h"
#include "core/data.h"
#include "core/to_int.h"
#include "core/vocabulary.h"
#include "engine/engine.h"
#include "text/txt.h"

using engine::Sv;

namespace {
constexpr double focus_poll_seconds = 0.25;

// The comparison is strict: if due_first were 10, a game_time of 10 would not be due and 11 would.
// Any status other than 0 or 1 is never due.
bool Due(const Prompt_rule& r, int32_t status, int32_t game_time) {
    if (status == 0) return game_time > r.due_first;
    if (status == 1) return game_time > r.due_again;
    return false;
}
}  // namespace

// ---- ShareImage ----

ShareImage::~ShareImage() {
    Unpublish();
}

void ShareImage::Awake() { Publish(); }

std::string ShareImage::File_name(const Civil_time& c) {
    char buf[40];
    // Zero-padded with the largest unit first, so names sort by time; month 3 is written 03.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d-%02d%02d%02d.png", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buf;
}

std::string ShareImage::Store_link() {
    return std::string(Build_settings::store_web) + "/store/apps/details?id=" + Sv().os->App_id();
}

void ShareImage::OnShareButtonClick(std::function<void()> on_started) {
    screenshotName = picture;
    shareSubject = Txt::wrd[Wrd_text::share_subject].Str();
    shareMessage = Txt::wrd[Wrd_text::share_message].Str() + "\n" + " GooglePlay: " + Store_link();
    if (isProcessing) {
        Tell(Txt::own[Own_text::share_busy].Str());
        return;
    }
    // Stored only after the busy check, so a refused press cannot replace the callback of the
    // share still running.
    on_started_ = std::move(on_started);
    ShareScreenshot();
}

void ShareImage::ShareScreenshot() {
    if (!isProcessing) Start_routine(ShareScreenshotInAnroid());
}

void ShareImage::Tell(const std::string& text) {
    if (Data::S) Data::S->Info_win(Txt::own[Own_text::notice].Str(), text);
}

engine::Routine ShareImage::ShareScreenshotInAnroid() {
    // Every way out of this routine must clear the flag again, or all later shares would be
    // refused as busy.
    isProcessing = true;
    co_await engine::Wait_end_of_frame{};
    auto& sv = Sv();
    const std::optional<std::string> bytes = sv.os->Read_resource(screenshotName);
    if (!bytes) {
        Tell(Txt::own[Own_text::share_missing].Str());
        isProcessing = false;
        co_return;
    }
    const std::string path = sv.os->Data_folder() + "/" + File_name(Civil_of(sv.clock->Now()));
    if (!sv.os->Write_file(path, *bytes)) {
        Tell(Txt::Fill_in(Txt::own[Own_text::share_unwritten].View(), {sv.os->Shown_path(path)}));
        isProcessing = false;
        co_return;
    }
    if (!sv.os->Share_file(path, shareSubject, shareMessage)) {
        Tell(Txt::Fill_in(Txt::own[Own_text::share_not_started].View(), {sv.os->Shown_path(path)}));
        isProcessing = false;
        co_return;
    }
    // Moved out before the call, so it runs at most once, and only after the file was handed over.
    // A failed share leaves it unrun, and the next accepted press replaces it.
    if (auto started = std::exchange(on_started_, {})) started();
    // A desktop's handler cannot say whether it opened anything, so the
    // player is told where the picture is; a share sheet has shown itself
    // and kept no copy to point at.
    if (sv.os->Share_kept_file()) {
        // Named first: GCC 12 destroys a conditional call's temporaries
        // twice in a coroutine.
        const std::string shown = sv.os->Shown_path(path);
        Tell(Txt::Fill_in(Txt::own[Own_text::share_saved].View(), {shown}));
    }
    while (!isFocus) co_await engine::Wait_real_seconds{focus_poll_seconds};
    // Cleared only once the game has the focus, so a second share cannot start while another
    // window is in front.
    isProcessing = false;
}

// ---- Rewiew_and_share ----

Rewiew_and_share::~Rewiew_and_share() {
    Unpublish();
}

void Rewiew_and_share::Awake() { Publish(); }

void Rewiew_and_share::Start() {
    data = Data::S;
    main_save = data ? data->m_save.get() : nullptr;
    // The prompt methods use data and main_save unchecked, so they may run only after Start has
    // found both.
    if (!data || !main_save || data->scene_num != 0) return;
    // Share goes before inst, and inst before review. A due prompt that is passed over keeps its
    // status, so it can still open at a later Start.
    if (Ask_share())
        Share_start();
    else if (Ask_inst())
        Inst_start();
    else if (Ask_review())
        Rewiew_start();
    // Set once here: the button shows for a review put off exactly once, and a status changed
    // later does not reach it until the next Start.
    if (review_but) review_but->Set_active(main_save->review_status == 1);
}

bool Rewiew_and_share::Ask_review() const {
    return Due(Prompts::review, main_save->review_status, main_save->game_time);
}
bool Rewiew_and_share::Ask_share() const {
    return Due(Prompts::share, main_save->share_status, main_save->game_time);
}
bool Rewiew_and_share::Ask_inst() const { return Due(Prompts::inst, main_save->inst_status, main_save->game_time); }

void Rewiew_and_share::Share_start() {
    if (share_pan) share_pan->Set_active(true);
}
void Rewiew_and_share::Rewiew_start() {
    if (review_pan_que) review_pan_que->Set_active(true);
}
void Rewiew_and_share::Inst_start() {
    if (inst_pan) inst_pan->Set_active(true);
}

void Rewiew_and_share::Answer_que(bool likes) {
    data->Play_touch();
    if (review_pan_que) review_pan_que->Set_active(false);
    engine::Object* next = likes ? review_pan_review : review_pan_email;
    if (next) next->Set_active(true);
}

void Rewiew_and_share::Open(const std::string& url) {
    if (!Sv().os->Open_link(url))
        data->Info_win(Txt::own[Own_text::notice].Str(), Txt::Fill_in(Txt::own[Own_text::link_failed].View(), {url}));
}

// Each reward is paid only while its prompt is not done, and the status is
// set before the payment stores both, so no reopening or crash pays twice.
void Rewiew_and_share::Rewiew(int32_t status) {
    if (status == 0 || status == 1) {
        // Read before the status is overwritten, since afterwards the test could no longer tell a
        // first answer from a repeated one.
        const bool pay = main_save->review_status < Prompts::done;
        main_save->review_status = Prompts::done;
        if (pay) Priz(Prompts::review.priz);
        Open(status == 0 ? "market://details?id=" + Sv().os->App_id()
                         : std::string("mailto:") + Build_settings::feedback_mail);
    } else if (status == 2) {
        // Putting it off moves 0 to 1, which asks again after due_again, then 1 to 2, for which
        // Due returns false.
        main_save->review_status = Sat_add(main_save->review_status, 1);
    }
    if (review_pan_email) review_pan_email->Set_active(false);
    if (review_pan_review) review_pan_review->Set_active(false);
    // Priz saves only when it pays, so this save is what stores a postponement.
    data->Save_data();
}

void Rewiew_and_share::Share(int32_t status) {
    if (status == 0) {
        const bool pay = main_save->share_status < Prompts::done;
        main_save->share_status = Prompts::done;
        if (pay) Priz(Prompts::share.priz);
    } else if (status == 1) {
        main_save->share_status = Sat_add(main_save->share_status, 1);
    }
    if (share_pan) share_pan->Set_active(false);
    data->Save_data();
}

void Rewiew_and_share::Inst(int32_t status) {
    if (status == 0) {
        const bool pay = main_save->inst_status < Prompts::done;
        main_save->inst_status = Prompts::done;
        if (pay) Priz(Prompts::inst.priz);
        // Opened after the gift is stored: a link that fails brings a notice but does not take the
        // payment back.
        Open(Build_settings::studio_page);
    } else if (status == 1) {
        main_save->inst_status = Sat_add(main_save->inst_status, 1);
    }
    if (inst_pan) inst_pan->Set_active(false);
    data->Save_data();
}

void Rewiew_and_share::Share_confirm() {
    if (!ShareImage::S) return;
    data->Play_touch();
    Rewiew_and_share* self = this;
    // The panel is hidden by Share(0), so a share that is refused or fails leaves it open for
    // another try.
    ShareImage::S->OnShareButtonClick([self] {
        // The share begins after a wait, when this component may already be gone. The pointer is
        // only compared, and used once S shows that the same component is still published.
        if (Rewiew_and_share::S == self) self->Share(0);
    });
}

void Rewiew_and_share::Priz(int32_t priz) {
    main_save->prem_val = Sat_add(main_save->prem_val, priz);
    data->Save_data();
    // The menu's figure, beside the thank-you that announces the gift.
    if (RewAd::S && RewAd::S->diamonds_txt) RewAd::S->diamonds_txt->Set_text(Data::Num(main_save->prem_val));
    Info();
}

void Rewiew_and_share::Info() { data->Info_win(Txt::base_loc[Base_loc_text::thanks].Str(), Txt::base_loc[Base_loc_text::reward_soon].Str()); }
