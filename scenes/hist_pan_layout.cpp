// The history view: four charts stacked down the panel, each with its title
// and latest value, its scale on the left and the game dates beneath.
//
//   Panels/History/Hist_pan/panel/body/charts/<series>/plot/chart
//   Panels/History/Hist_pan/panel/body/empty        no month stored yet

#include <string>

#include "core/data.h"
#include "panels/hist_pan.h"
#include "scenes/kit.h"
#include "scenes/panel_layouts.h"

namespace scenes {

namespace {

// Reference pixels on the 1080 x 1920 canvas.
constexpr float title_row = 60;      // a chart's title and latest value
// Taken off the bottom of the plot and used again as the height of the dates strip, so the two
// stay in step.
constexpr float date_row = 48;       // the dates under a chart
// Both the chart and the dates strip start this far in, which keeps the dates under the line they
// belong to.
constexpr float scale_width = 190;   // the levels left of a chart
// A level label reaches half of this, 22, above and below its line. The plot starts 22 under the
// title row, so the top label begins exactly where the title ends.
constexpr float level_height = 44;
constexpr float block_pad = 16;
constexpr int font_chart_title = 40;
constexpr int font_level = 30;

// Indices into Txt::own, not sizes. A wrong number shows another entry's text, or leaves the label
// blank when it lies outside the table.
constexpr int text_title = 34, text_money = 24, text_balance = 35, text_progress = 26, text_rebels = 36;
constexpr int text_empty = 37;

}  // namespace

Hist_pan& Lay_out_hist_pan(engine::Object& panels, Data& d) {
    (void)d;
    engine::Object& holder = panels.Add_child("History");
    // The two close lambdas below keep a reference to this component after the function returns,
    // so it must live as long as the backdrop and the panel do.
    Hist_pan& h = holder.Add<Hist_pan>();
    engine::Object& root = holder.Add_child("Hist_pan");
    h.hist_pan = &root;
    kit::Backdrop(root, "backdrop", [&h] { h.Close_pan(); });
    kit::Panel p = kit::Panel_frame(root, "panel", engine::Rect::Fill(kit::screen_margin),
                                    kit::Text::Entry(Txt::own, text_title), [&h] { h.Close_pan(); });
    engine::Object& body = *p.body;

    engine::Text_label& empty = kit::Label(body, "empty", engine::Rect::Row(0, kit::row_height),
                                           kit::Text::Entry(Txt::own, text_empty), kit::font_body, palette::parchment_dim);
    empty.Set_best_fit(true);
    // Label hands back the text component, while the panel keeps the object itself, so it is
    // looked up again by the name given above.
    h.empty_obj = body.Find("empty");

    engine::Object& charts = body.Add_child("charts");
    h.charts_obj = &charts;
    struct Look {
        const char* name;
        int caption;
        engine::Color line;
    };
    // The order is the series index: row i dresses h.charts[i]. Too many rows fail to compile, but
    // a larger series_count would compile and leave rows with a null name, so add the row together
    // with the series.
    const Look looks[Hist_pan::series_count] = {{"money", text_money, palette::gold_light},
                                                {"balance", text_balance, palette::diamond},
                                                {"progress", text_progress, palette::green},
                                                {"rebels", text_rebels, palette::gladiators}};
    // A float, so that i / n below gives fractions and not an integer 0.
    constexpr float n = Hist_pan::series_count;
    for (int i = 0; i < Hist_pan::series_count; ++i) {
        // Top and bottom of the block as shares of the height. With four series the second runs
        // from 0.25 to 0.5 and gives up 12 at both ends, so neighbours stand 24 apart while the
        // outer edges of the stack stay flush.
        const float a = float(i) / n, b = float(i + 1) / n;
        engine::Object& block = charts.Add_child(
            looks[i].name, {{0, a}, {1, b}, {0, i == 0 ? 0 : kit::gap / 2}, {0, i + 1 == int(n) ? 0 : -kit::gap / 2}});
        auto& ground = block.Add_image();
        ground.Set_fill(palette::walnut);
        ground.Set_corner(kit::row_corner);
        engine::Object& inner = block.Add_child("inner", engine::Rect::Fill(block_pad));
        Hist_pan::Chart_refs& c = h.charts[size_t(i)];

        engine::Object& top = inner.Add_child("title", engine::Rect::Row(0, title_row));
        engine::Text_label& caption = kit::Label(top, "caption", {{0, 0}, {0.6f, 1}, {0, 0}, {0, 0}},
                                                 kit::Text::Entry(Txt::own, looks[i].caption), font_chart_title,
                                                 palette::parchment, engine::Align::left);
        caption.Set_wrap(false);
        caption.Set_best_fit(true);
        // Takes the right 40 percent of the title row, in the colour of the chart's line so that
        // figure and line read as one. It starts empty, without a table filler.
        c.latest = &kit::Label(top, "latest", {{0.6f, 0}, {1, 1}, {kit::gap_small, 0}, {0, 0}}, kit::Text(),
                               font_chart_title, looks[i].line, engine::Align::right);
        c.latest->Set_bold(true);
        c.latest->Set_wrap(false);
        c.latest->Set_best_fit(true);

        // The plot leaves half a level's height above and below, so the top
        // and bottom labels sit centred on their lines.
        engine::Object& plot =
            inner.Add_child("plot", {{0, 0}, {1, 1}, {0, title_row + level_height / 2}, {0, -date_row - level_height / 4}});
        engine::Object& chart = plot.Add_child("chart", {{0, 0}, {1, 1}, {scale_width, 0}, {-kit::gap_small, 0}});
        c.chart = &chart.Add_chart();
        c.chart->Set_line(looks[i].line);
        const float at[3] = {1, 0.5f, 0};   // bottom, middle, top
        for (size_t k = 0; k < 3; ++k) {
            // Both anchors are the same point, so the offsets alone give the size: 44 high,
            // centred on the line, and 178 wide, which leaves 12 before the chart. Level 0 is the
            // lowest, since y runs downwards.
            c.levels[k] = &kit::Label(plot, "level_" + std::to_string(k),
                                      {{0, at[k]}, {0, at[k]}, {0, -level_height / 2}, {scale_width - kit::gap_small, level_height / 2}},
                                      kit::Text(), font_level, palette::parchment_dim, engine::Align::right);
            c.levels[k]->Set_wrap(false);
            c.levels[k]->Set_best_fit(true);
        }
        // Same left and right offsets as the chart above; change them together.
        engine::Object& dates = inner.Add_child("dates", {{0, 1}, {1, 1}, {scale_width, -date_row}, {-kit::gap_small, 0}});
        const engine::Align align[3] = {engine::Align::left, engine::Align::center, engine::Align::right};
        for (size_t k = 0; k < 3; ++k) {
            // Thirds of the strip. The outer dates align to its ends and the second to its centre,
            // so they mark the start, middle and end of the chart.
            const float l = float(k) / 3, r = float(k + 1) / 3;
            c.dates[k] = &kit::Label(dates, "date_" + std::to_string(k), {{l, 0}, {r, 1}, {0, 0}, {0, 0}}, kit::Text(),
                                     font_level, palette::parchment_dim, align[k]);
            c.dates[k]->Set_wrap(false);
            c.dates[k]->Set_best_fit(true);
        }
    }

    // Hidden until opened. Only this child is switched off; the component sits on the holder above
    // it.
    root.Set_active(false);
    return h;
}

}  // namespace scenes
