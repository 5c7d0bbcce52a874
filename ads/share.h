#pragma once
// Sharing the game: the picture shipped with it ("Screen") is copied to a
// time-stamped file in the data folder and handed to the system's share
// mechanism with a subject and a message in the player's language. And the
// menu's three prompts (a review, a share, the studio's other games), each
// paid once with diamonds.

#include <cstdint>
#include <functional>
#include <string>

#include "core/time_text.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/published.h"
#include "engine/routine.h"

class Data;
struct Save_main;

class ShareImage : public engine::Component, public engine::Published<ShareImage> {
public:
    bool isFocus = true;
    std::string shareSubject;
    std::string shareMessage;
    bool isProcessing = false;
    std::string screenshotName;

    static constexpr const char* picture = "Screen";

    ~ShareImage() override;
    void Awake() override;
    void On_focus(bool focused) override { isFocus = focused; }

    // The share buttons. `on_started` runs once the share has really begun
    // (the share prompt's gift); a failure is told to the player instead.
    void OnShareButtonClick(std::function<void()> on_started = {});
    engine::Routine ShareScreenshotInAnroid();

    // "yyyy-MM-dd-HHmmss.png"
    static std::string File_name(const Civil_time& at);
    // The store's web page of the game, as the message links it.
    static std::string Store_link();

private:
    void ShareScreenshot();
    void Tell(const std::string& text);
    std::function<void()> on_started_;
};

class Rewiew_and_share : public engine::Component, public engine::Published<Rewiew_and_share> {
public:
    Data* data = nullptr;
    Save_main* main_save = nullptr;
    engine::Object* review_pan_que = nullptr;
    engine::Object* review_pan_review = nullptr;
    engine::Object* review_pan_email = nullptr;
    engine::Object* share_pan = nullptr;
    engine::Object* inst_pan = nullptr;
    engine::Object* review_but = nullptr;

    ~Rewiew_and_share() override;
    void Awake() override;
    void Start() override;   // the menu: at most one due prompt opens

    // ---- The panels' buttons ----
    void Rewiew(int32_t status);   // 0 store review, 1 write to the studio, 2 later
    void Share(int32_t status);    // 0 shared, 1 later
    void Inst(int32_t status);     // 0 install, 1 later
    void Rewiew_start();
    void Inst_start();
    void Answer_que(bool likes);   // the question panel: the review or the feedback panel
    void Share_confirm();          // starts the picture share; the gift once it has begun

    // ---- The rules ----
    bool Ask_review() const;
    bool Ask_share() const;
    bool Ask_inst() const;

private:
    void Share_start();
    void Priz(int32_t priz);
    void Info();
    void Open(const std::string& url);
};
