// The help panel, in a scene's panel layer: a page (its picture and text
// scroll together, the step buttons along the bottom) or the contents (the
// twelve page titles as buttons).
//
//   Wiki_pan                                the panel (hidden until asked for)
//     panel/title                           the page's title, "Help" on the contents
//     panel/body/Page/scroll/picture, info  one page
//     panel/body/Page/Steps/prev, contents, next
//     panel/body/Contents                   the contents list of Wiki_button_proxy buttons

#include <string>

#include "core/data.h"
#include "core/vocabulary.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"
#include "shell/wiki_pan.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
constexpr float picture_size = 360;
// Enough for the longest page at the body's font size; the page scrolls.
constexpr float page_text_height = 1400;
constexpr float step_width = 220;
constexpr int step_font = 110;   // the arrows read as arrows only when large
constexpr float contents_row = 140;
constexpr float contents_picture = 104;

// The contents' heading, on the button that opens it.
constexpr int text_help = 34;

engine::Template Contents_button() {
    return [](engine::Object& root) {
        root.name = "Wiki_button";
        root.rect = engine::Rect::Row(0, contents_row);
        Wiki_button_proxy& p = root.Add<Wiki_button_proxy>();
        auto& img = root.Add_image();
        img.Set_fill(palette::walnut_light);
        img.Set_corner(kit::button_corner);
        root.Add_button().on_click = [&p] { p.Change(); };
        engine::Object& pic = root.Add_child(
            "picture", engine::Rect::At({0, 0.5f}, {kit::gap_small + 6, -contents_picture / 2}, {contents_picture, contents_picture}));
        p.im = &pic.Add_image();
        p.txt = &kit::Label(root, "caption", {{0, 0}, {1, 1}, {contents_picture + 2 * kit::gap, 0}, {-kit::gap, 0}}, kit::Text(),
                            kit::font_button, palette::parchment, engine::Align::left);
        p.txt->Set_bold(true);
        p.txt->Set_wrap(false);
        p.txt->Set_best_fit(true);
    };
}

}  // namespace

void Lay_out_help(engine::Object& panels, Data& d) {
    d.wiki_sprites.clear();
    for (int i = 0; i < wiki_count; ++i) d.wiki_sprites.push_back("wiki_" + std::to_string(i));
    // The component sits on the always-active layer; its root is shown and hidden.
    Wiki_pan& w = panels.Add<Wiki_pan>();
    engine::Object& root = panels.Add_child("Wiki_pan");
    kit::Backdrop(root, "backdrop");
    kit::Panel p = kit::Panel_frame(root, "panel", engine::Rect::Fill(kit::screen_margin), kit::Text(), [&w] { w.Close(); });
    w.title = p.title;

    // A page.
    engine::Object& page = p.body->Add_child("Page");
    engine::Object& scroll = page.Add_child("scroll", {{0, 0}, {1, 1}, {0, 0}, {0, -kit::button_height - kit::gap}});
    w.page_scroll = &scroll.Add_list();
    w.page_scroll->spacing = kit::gap;
    engine::Object& picture = scroll.Add_child("picture", engine::Rect::Row(0, picture_size));
    w.im = &picture.Add_child("image", engine::Rect::Centered({0.5f, 0.5f}, {0, 0}, {picture_size, picture_size})).Add_image();
    w.info = &kit::Label(scroll, "info", engine::Rect::Row(0, page_text_height), kit::Text(), kit::font_body, palette::parchment,
                         engine::Align::left);
    w.info->Set_vertical(engine::Align::left);
    w.info->Set_wrap(true);
    engine::Object& steps = page.Add_child("Steps", {{0, 1}, {1, 1}, {0, -kit::button_height}, {0, 0}});
    kit::Secondary_button(steps, "prev", {{0, 0}, {0, 1}, {0, 0}, {step_width, 0}}, kit::Text("\xE2\x80\xB9"),
                          [&w] { w.Change(-1); });
    steps.Find("prev/caption")->text()->Set_font_size(step_font);
    kit::Secondary_button(steps, "contents", {{0, 0}, {1, 1}, {step_width + kit::gap, 0}, {-step_width - kit::gap, 0}},
                          kit::Text::Wrd(text_help), [&w] { w.Open(wiki_contents); });
    kit::Secondary_button(steps, "next", {{1, 0}, {1, 1}, {-step_width, 0}, {0, 0}}, kit::Text("\xE2\x80\xBA"),
                          [&w] { w.Change(1); });
    steps.Find("next/caption")->text()->Set_font_size(step_font);
    kit::One_size({steps.Find("prev/caption")->text(), steps.Find("next/caption")->text()});
    w.pan_info = &page;

    // The contents.
    engine::Object& contents = p.body->Add_child("Contents");
    contents.Add_list().spacing = kit::gap_small;
    w.pan_oglav = &contents;
    w.oglav_area = &contents;
    w.oglav_but_template = Contents_button();

    root.Set_active(false);
    w.wiki_pan = &root;
}

}  // namespace scenes
