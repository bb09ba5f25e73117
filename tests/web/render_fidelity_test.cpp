// The web renderer against the model, in a real browser. A whole headless
// campaign (scripted keys, the virtual clock) is drawn by the page's
// renderer; after every render the canvas must show the model cell for cell
// and colour for colour, and the page's text, cursor and bells must agree
// (tests/web/checks.js), as the terminal renderer is checked against its
// emulator.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "campaign/registro.hpp"
#include "console/fidelity.hpp"
#include "console/headless.hpp"
#include "console/operations.hpp"
#include "console/screen.hpp"
#include "flow/campaign_player.hpp"
#include "flow/programa.hpp"
#include "web/page.hpp"
#include "web/web_renderer.hpp"

namespace {

// clang-format off
EM_JS(char*, page_compare, (const std::uint8_t* cells, int rows, int bg, int fg,
                            int cursor_x, int cursor_y, int cursor_visible), {
    const diff = VoltaraTesting.checks.compare(HEAPU8.subarray(cells, cells + 80 * rows), rows, bg, fg,
                                               cursor_x, cursor_y, cursor_visible !== 0);
    return diff ? allocateUTF8(diff) : 0;
});

EM_JS(int, page_bells, (), {
    return VoltaraTesting.screen.stats.bells;
});

EM_JS(char*, page_palette, (), {
    return allocateUTF8(VoltaraTesting.screen.PALETTE.join(' '));
});

EM_JS(void, page_report, (int failed), {
    window.testsFailed = failed;
});
// clang-format on

// Renders through the page and compares after each render. The page's
// checks (checks.js) compare the cursor themselves, in the page's terms.
class CheckedRenderer : public console::Renderer {
public:
    void render(const console::Screen& s) override {
        web_.render(s);
        ++renders;
        bells.rang(s);

        std::vector<std::uint8_t> cells;
        for (int r = 0; r < s.rows(); ++r) {
            for (int c = 0; c < console::kColumns; ++c) cells.push_back(s.at(c, r));
        }
        if (char* diff = page_compare(cells.data(), s.rows(), s.background(), s.foreground(), s.cursor_x(),
                                      s.cursor_y(), s.cursor_shows() ? 1 : 0)) {
            mismatches.report(s, renders, diff);
            std::free(diff);
        }
        if (page_bells() != bells.frames) {
            mismatches.report(
                s, renders,
                "the page rang " + std::to_string(page_bells()) + " bells, the model " + std::to_string(bells.frames));
        }
    }

    long renders = 0;
    console_test::ModelBells bells;
    console_test::Mismatches mismatches{3};

private:
    console::web::WebRenderer web_;
};

TEST(WebRenderFidelity, AWholeCampaignShowsTheModelAfterEveryRender) {
    console::HeadlessConsole con;
    CheckedRenderer checked;
    console::install({&con.screen, &checked, &con.keys, &con.clock});
    flow_test::Autopilot pilot;
    flow_test::Player player(con);
    con.keys.pilot = [&] { return pilot(); };
    con.keys.on_block = [&] { player(); };

    bool ended = false;
    try {
        ended = flow::programa() == 0;
    } catch (const console::EndOfInput&) {}
    console::install({});

    EXPECT_TRUE(ended);
    EXPECT_EQ(campaign::registro.Rango, 101);
    EXPECT_EQ(checked.mismatches.count, 0);
    // The campaign is long and varied enough to mean something: every
    // screen of the game, thousands of flight ticks, and crashes that ring.
    EXPECT_GT(checked.renders, 10000);
    EXPECT_GT(checked.bells.frames, 0);
    std::printf("renders checked: %ld, bells: %ld\n", checked.renders, checked.bells.frames);
}

// The page paints in the colours the program handed it at start: the
// canvas checks above compare with the page's own palette, so they cannot
// see a wrong one.
TEST(WebPalette, ThePagePaintsInTheConsolesColours) {
    char* shown = page_palette();
    EXPECT_STREQ(shown,
                 "#000000 #000080 #008000 #008080 #800000 #800080 #808000 #c0c0c0 "
                 "#808080 #0000ff #00ff00 #00ffff #ff0000 #ff00ff #ffff00 #ffffff");
    std::free(shown);
}

}  // namespace

int main(int argc, char** argv) {
    console::web::prepare_page();
    testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    page_report(failed);
    return 0;
}
