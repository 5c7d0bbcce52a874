#include "scenes/ads_layout.h"

#include <string>

#include "ads/ads.h"
#include "ads/local_ads.h"
#include "ads/share.h"
#include "core/data.h"
#include "core/vocabulary.h"
#include "dev/cheats.h"
#include "scenes/kit.h"
#include "shell/inter.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
constexpr float free_diamonds_height = 760;
constexpr float prompt_height = 820;
constexpr float prompt_long_height = 1180;   // the feedback panel's long text
constexpr float card_width = 920;
constexpr float emblem_size = 280;
constexpr float card_info_height = 220;
constexpr float card_count_height = 160;
// The sum of the rows Advert_card stacks, in the same order, so the panel ends one margin below
// the countdown. The rows sized here give 280 + 220 + 160 = 660, and the kit's margins, gaps,
// title and rule the rest. A row added there needs its height and gap added here too.
constexpr float card_height = kit::panel_margin + emblem_size + kit::gap + kit::title_height + kit::gap_small +
                              kit::rule_height + kit::gap + card_info_height + kit::gap + card_count_height +
                              kit::panel_margin;
// Beside the menu's help button, clear of the diamonds figure's number.
constexpr float review_but_width = 440;
constexpr float help_button = 120;   // the menu's top bar
constexpr float priz_height = 112;   // a prompt's reward: the diamond and its figure
constexpr float priz_width = 240;
constexpr int advert_layer = 20;   // above every window: an advert covers the game
constexpr int prompt_layer = 7;    // above the menu's panels, below its windows

// The index is an entry of the text table, so the bare numbers passed to Prompt must follow the
// order of base_loc.
kit::Text Base(int i) { return kit::Text::Entry(Txt::base_loc, i); }
kit::Text Own(int i) { return kit::Text::Entry(Txt::own, i); }

// A plate over a reward button with "Loading" while no advert is ready: it
// hides the caption beneath and takes the taps.
void Reward_button(engine::Object& button_obj) {
    // Call this once the button is complete: the plate has to cover what is already in it, and the
    // caption is looked up below.
    engine::Object& load = button_obj.Add_child("load", engine::Rect::Fill());
    auto& plate = load.Add_image();
    plate.Set_fill(palette::ink2);
    plate.Set_corner(kit::button_corner);
    load.Add_button();
    engine::Text_label& t = kit::Label(load, "text", engine::Rect::Fill(kit::gap), kit::Text::Loc_plus(52),
                                       kit::font_button, palette::parchment_dim);
    t.Set_bold(true);
    t.Set_wrap(false);
    t.Set_best_fit(true);
    // The component sits on the button itself, not on the plate, and is handed both the plate and
    // the caption. The caption stays null when the button has no child of that name.
    Ads_but& a = button_obj.Add<Ads_but>();
    a.load = &load;
    a.caption = button_obj.Find("caption");
}

// Finds an object by its bare name where its path is not known. The visit runs to its end, but the
// first match is kept, so with duplicates the earliest visited wins; null when there is none.
engine::Object* Named(engine::Object& under, const std::string& name) {
    engine::Object* found = nullptr;
    under.Visit([&](engine::Object& o) {
        if (!found && o.name == name) found = &o;
    });
    return found;
}

// The stand-in advert: the game's own art, full screen, saying what it is.
void Advert_card(engine::Object& root, Data& d) {
    engine::Object& layer = root.Add_child("Advert");
    layer.Add_canvas().sort_order = advert_layer;
    d.canvases.push_back(&layer);
    Ad_card& c = layer.Add<Ad_card>();
    engine::Object& card = layer.Add_child("card", engine::Rect::Fill());
    kit::Backdrop(card, "cover");
    kit::Background(card, "picture", "fon_1");
    engine::Rect panel_rect = engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {card_width, card_height});
    engine::Object& panel = card.Add_child("panel", panel_rect);
    auto& ground = panel.Add_image();
    ground.Set_fill(palette::walnut_dark);
    ground.Set_corner(kit::panel_corner);
    // The running top edge of the next row: each row is placed at y, then y moves on by its height
    // and the gap after it.
    float y = kit::panel_margin;
    panel.Add_child("emblem", engine::Rect::At({0.5f, 0}, {-emblem_size / 2, y}, {emblem_size, emblem_size}))
        .Add_image()
        .Set_sprite("app_icon");
    y += emblem_size + kit::gap;
    kit::Label(panel, "title", engine::Rect::Row(y, kit::title_height, kit::panel_margin), Own(Own_text::card_title),
               kit::font_title, palette::gold_light)
        .Set_bold(true);
    y += kit::title_height + kit::gap_small;
    panel.Add_child("rule", engine::Rect::Row(y, kit::rule_height, kit::panel_margin)).Add_image().Set_fill(palette::gold_dark);
    y += kit::rule_height + kit::gap;
    engine::Text_label& info = kit::Label(panel, "info", engine::Rect::Row(y, card_info_height, kit::panel_margin),
                                          Own(Own_text::card_info), kit::font_body, palette::parchment);
    info.Set_wrap(true);
    info.Set_best_fit(true);
    y += card_info_height + kit::gap;
    // Starts with an empty text; the component gets this object below as its countdown.
    engine::Text_label& count = kit::Label(panel, "countdown", engine::Rect::Row(y, card_count_height, kit::panel_margin), kit::Text(),
                                           kit::font_figure, palette::white);
    count.Set_bold(true);
    count.Set_wrap(true);
    count.Set_best_fit(true);
    kit::Icon_button(panel, "close",
                     engine::Rect::At({1, 0}, {-kit::close_size - kit::close_inset, kit::close_inset},
                                      {kit::close_size, kit::close_size}),
                     "icon_close", [&c] { c.Close(); });
    // Filled in last, since the lookups need the children made above; their names must match.
    c.card = &card;
    c.countdown = panel.Find("countdown");
    c.close = panel.Find("close");
}

// One prompt: a question window with its two answers, hidden until due. A
// rewarded one shows its diamonds above the answers, where its text's last
// words point.
engine::Object& Prompt(engine::Object& layer, const std::string& name, float height, int title, int info,
                       kit::Choice yes, kit::Choice no, int32_t priz = 0) {
    engine::Object& root = layer.Add_child(name);
    kit::Window w = kit::Question_window(root, height, Base(title), Base(info), std::move(yes), std::move(no));
    if (priz > 0) {
        // The strip at the panel's foot that the answers take up. The reward row stands on it, and
        // the text is cut to end a small gap above that row, so a long text cannot run under the
        // diamonds.
        const float bottom = kit::panel_margin + kit::button_height + kit::gap;
        w.panel->Find("info")->rect = {{0, 0}, {1, 1}, {kit::panel_margin, kit::body_top},
                                       {-kit::panel_margin, -bottom - priz_height - kit::gap_small}};
        // Hung from the middle of the panel's bottom edge: 240 wide, so from -120 to 120 across,
        // and 112 high, its lower edge exactly at the top of the strip.
        engine::Object& row =
            w.panel->Add_child("priz", engine::Rect::At({0.5f, 1}, {-priz_width / 2, -bottom - priz_height},
                                                        {priz_width, priz_height}));
        row.Add_child("gem", engine::Rect::At({0, 0.5f}, {0, -kit::icon_size / 2}, {kit::icon_size, kit::icon_size}))
            .Add_image()
            .Set_sprite("icon_diamond");
        engine::Text_label& v = kit::Label(row, "value", {{0, 0}, {1, 1}, {kit::icon_size + kit::gap, 0}, {0, 0}},
                                           kit::Text("+" + std::to_string(priz)), kit::font_title, palette::diamond,
                                           engine::Align::left);
        v.Set_bold(true);
        v.Set_wrap(false);
    }
    // Hidden only after it is fully built; the caller keeps the returned object to show it later.
    root.Set_active(false);
    return root;
}

}  // namespace

void Lay_out_ads_main(engine::Object& root, Data& d) {
    engine::Object& holder = root.Add_child("Ads");
    holder.Add<AdInitialize>();
    RewAd& rew = holder.Add<RewAd>();
    holder.Add<ShareImage>();

    // The prompts and the free-diamonds window, on a layer of their own under
    // the information windows, which the thank-you and the notices use.
    engine::Object& layer = root.Add_child("Prompts");
    layer.Add_canvas().sort_order = prompt_layer;
    d.canvases.push_back(&layer);
    // The free-diamonds window, opened from the diamonds figure.
    engine::Object& win = layer.Add_child("Free_diamonds");
    // Copied into the handlers, which run after this function has returned.
    engine::Object* win_ptr = &win;
    kit::Window w = kit::Message_window(win, free_diamonds_height, kit::Text::Loc_plus(50), kit::Text::Loc_plus(51), [win_ptr] {
        Data::S->Play_touch();
        win_ptr->Set_active(false);
    });
    // The text gets a fixed row in place of the window's own, leaving the foot of the panel to the
    // watch button.
    w.panel->Find("info")->rect = engine::Rect::Row(kit::body_top + kit::gap, 220, kit::panel_margin);
    engine::Rect button_rect{{0, 1}, {1, 1}, {kit::panel_margin, -kit::panel_margin - kit::button_height},
                             {-kit::panel_margin, -kit::panel_margin}};
    // The caption is made once, from the figure d holds at layout: 5 would read "+5", and a later
    // change would not show.
    kit::Primary_button(*w.panel, "watch", button_rect, kit::Text("+" + std::to_string(d.video_for_diam_priz)),
                        [] { RewAd::S->ShowAd(Reward::Diamonds); });
    Reward_button(*w.panel->Find("watch"));
    win.Set_active(false);
    d.video_for_diam_win = &win;
    if (engine::Object* figure = root.Find("Canvas/Top/Diamonds")) {
        // A figure that already has a button keeps its own handler.
        if (!figure->button())
            figure->Add_button().on_click = [win_ptr] {
                Data::S->Play_touch();
                win_ptr->Set_active(true);
            };
        if (engine::Object* value = figure->Find("value")) rew.diamonds_txt = value->text();
    }

    Rewiew_and_share& r = layer.Add<Rewiew_and_share>();
    Rewiew_and_share* rp = &r;
    // The opening question carries no reward, so Prompt's default of 0 leaves the diamond row out.
    // Its answers go to Answer_que; the store and mail prompts below answer through Rewiew, with 0
    // for the store, 1 for the mail and 2 for "later" in both.
    r.review_pan_que = &Prompt(layer, "Review_question", prompt_height, 0, 1,
                               {Base(2), [rp] { rp->Answer_que(true); }, "yes"},
                               {Base(3), [rp] { rp->Answer_que(false); }, "no"});
    r.review_pan_review = &Prompt(layer, "Review_store", prompt_height, 4, 5, {Base(6), [rp] { rp->Rewiew(0); }, "review"},
                                  {Base(7), [rp] { rp->Rewiew(2); }, "later"}, Prompts::review.priz);
    r.review_pan_email = &Prompt(layer, "Review_mail", prompt_long_height, 8, 9, {Base(2), [rp] { rp->Rewiew(1); }, "write"},
                                 {Base(10), [rp] { rp->Rewiew(2); }, "later"}, Prompts::review.priz);
    // Agreeing has a method of its own here, while "later" passes 1, as it does for Inst below.
    r.share_pan = &Prompt(layer, "Share", prompt_height, 11, 12, {Base(13), [rp] { rp->Share_confirm(); }, "share"},
                          {Base(7), [rp] { rp->Share(1); }, "later"}, Prompts::share.priz);
    r.inst_pan = &Prompt(layer, "Install", prompt_height, 14, 15, {Base(16), [rp] { rp->Inst(0); }, "install"},
                         {Base(7), [rp] { rp->Inst(1); }, "later"}, Prompts::inst.priz);
    // Reopens the review prompt after it was put off once; top right, left
    // of the help button.
    engine::Object& but_holder = root.Find("Canvas") ? *root.Find("Canvas") : layer;
    // Measured leftwards from the right edge: the margin, 120 for the help button, a gap, then
    // this button's own 440. Its right edge so ends one gap short of the help button.
    kit::Secondary_button(but_holder, "Review_but",
                          engine::Rect::At({1, 0}, {-kit::screen_margin - help_button - kit::gap - review_but_width,
                                                    kit::screen_margin},
                                           {review_but_width, help_button}),
                          Base(6), [rp] {
                              Data::S->Play_touch();
                              rp->Rewiew_start();
                          });
    r.review_but = but_holder.Find("Review_but");
    r.review_but->Set_active(false);

    Advert_card(root, d);
}

// Needs d.inter and its start window in place beforehand; without them the components and the
// advert are still added, but no button is wired.
void Lay_out_ads_game(engine::Object& root, Data& d) {
    engine::Object& holder = root.Add_child("Ads");
    holder.Add<AdInitialize>();
    holder.Add<RewAd>();
    holder.Add<InterAd>();
    // InterAd::S is tested when the cheat is used, not here, so the call does nothing while there
    // is none.
    holder.Add<Cheats>().show_interstitial = [] {
        if (InterAd::S) InterAd::S->ShowAd();
    };

    if (Inter* inter = d.inter; inter && inter->start_win) {
        if (engine::Object* x2 = inter->start_win_x2_obj ? inter->start_win_x2_obj->Find("watch") : nullptr) {
            // Replaces whatever the button did before; the object must already carry a button.
            x2->button()->on_click = [] { RewAd::S->ShowAd(Reward::Bonus); };
            Reward_button(*x2);
        }
        // Searched for by name at any depth under the start window, unlike the x2 object, which
        // d.inter points to directly.
        if (engine::Object* skip = Named(*inter->start_win, "skip"); skip && skip->Find("watch")) {
            engine::Object& b = *skip->Find("watch");
            b.button()->on_click = [] { RewAd::S->ShowAd(Reward::Skip_month); };
            Reward_button(b);
            // Reward_button has just added the component, so it is there to be found. Only the
            // skip button sets this; the x2 button keeps the default.
            b.Get<Ads_but>()->needs_run = true;
        }
    }

    Advert_card(root, d);
}

}  // namespace scenes
