// One tick of the flight, read off the screen and the record.
#include "flight/jugar.hpp"
#include "campaign/registro.hpp"
#include "expected_bands.hpp"
#include "flight_fixture.hpp"
#include "flow/partida.hpp"

using namespace flight;
using campaign::registro;
using flight_test::expected_band;
using flight_test::ExpectedBand;
using flight_test::FlightTest;
using flight_test::glyph_of;
using flight_test::kExpectedBands;

class Tick : public FlightTest {};

TEST(Generator, ReplaysTheClassicSequence) {
    std::uint32_t state = kSemillaInicial;
    const int expected[] = {41, 18467, 6334, 26500};
    for (int v : expected) EXPECT_EQ(rand_c(state), v);
}

TEST_F(Tick, CrashZoneIsTheFiveInnerColumnsOfTheRowAbove) {
    // Slot 5 sits out of band 1: it is neither drawn nor returned, and still
    // crashes.
    struct Case {
        int offset;
        bool costs;
    };
    const Case cases[] = {{0, false}, {1, true}, {3, true}, {5, true}, {6, false}, {-1, false}};
    for (const Case& c : cases) {
        flow::nueva_partida();
        con.screen.clear();
        clear_sky();
        slot(5) = {vuelo.ix + c.offset, vuelo.iy - 1};
        const long long bells = con.screen.bells_total();
        jugar();
        EXPECT_EQ(registro.Corazones, c.costs ? 2 : 3) << c.offset;
        EXPECT_EQ(con.screen.bells_total() - bells, c.costs ? 1 : 0) << c.offset;
        EXPECT_EQ(con.screen.text_at(72, 1, 3), c.costs ? "\x03\x03 " : "   ") << c.offset;
    }
}

TEST_F(Tick, TwoEnemiesInTheCrashRowCostOneHeart) {
    clear_sky();
    slot(2) = {41, 18};
    slot(3) = {45, 18};
    jugar();
    EXPECT_EQ(registro.Corazones, 2);
    EXPECT_EQ(con.screen.bells_total(), 1);
}

TEST_F(Tick, TheThirdHeartLostExplodesTheRecruitInTheSameTick) {
    clear_sky();
    registro.Corazones = 1;
    slot(2) = {42, 18};
    jugar();
    EXPECT_EQ(registro.Num_vidas, 2);
    EXPECT_EQ(registro.Corazones, 3);
    EXPECT_EQ(con.clock.elapsed_ms, 70 + 380 + 380);
    // The wait of the tick, then the two explosion frames.
    ASSERT_EQ(captura.shown.size(), 3u);
    EXPECT_EQ(captura.shown[1].text_at(40, 20, 7), " ***** ");
    EXPECT_EQ(captura.shown[1].text_at(2, 1, 10), "RECLUTAS 2");
    EXPECT_EQ(con.screen.text_at(72, 1, 3), "\x03\x03\x03");
    EXPECT_EQ(con.screen.text_at(40, 19, 7), "   |   ");
}

TEST_F(Tick, EnemiesShowDuringTheWaitOnlyAndFallARow) {
    jugar();
    // Band 1: slots 1 to 4 at their start cells, shown as full blocks.
    EXPECT_EQ(shown_at(12, 8), 219);
    EXPECT_EQ(shown_at(17, 12), 219);
    EXPECT_EQ(shown_at(58, 6), 219);
    EXPECT_EQ(shown_at(70, 9), 219);
    EXPECT_EQ(shown_at(18, 11), ' ');  // slot 5 sits out
    EXPECT_EQ(con.screen.at(12, 8), ' ');
    EXPECT_EQ(slot(1).y, 9);
    EXPECT_EQ(slot(13).y, 4);
}

TEST_F(Tick, TheLaterSlotInTheDrawingOrderWinsASharedCell) {
    struct Case {
        int rango;
        int first, second;  // slots put on the same cell
        std::uint8_t shown;
    };
    const Case cases[] = {
        {6, 2, 5, 221},   // band 2 draws 5 before 2
        {16, 2, 4, 219},  // band 3 draws 2 (triangle) before 4 (block)
        {16, 10, 3, 219},
        {26, 13, 11, 219},  // band 4 draws 11 before 13
    };
    for (const Case& c : cases) {
        flow::nueva_partida();
        registro.Rango = c.rango;
        clear_sky();
        slot(c.first) = {30, 10};
        slot(c.second) = {30, 10};
        jugar();
        EXPECT_EQ(shown_at(30, 10), c.shown) << c.rango << ": " << c.first << "/" << c.second;
        EXPECT_EQ(con.screen.at(30, 10), ' ');
    }
}

TEST_F(Tick, EachBandShowsItsSlotsWithTheirGlyphsAndHidesThemAll) {
    // Both ends of every band, and just outside the bands. Every slot gets a
    // cell of its own in row 10, clear of the plane and the projectiles.
    auto cell_of = [](int n) { return 5 * n + 2; };
    for (int rango : {-1, 0, 5, 6, 15, 16, 25, 26, 100, 101}) {
        SCOPED_TRACE("Rango " + std::to_string(rango));
        flow::nueva_partida();
        con.screen.clear();
        registro.Rango = rango;
        for (int n = 1; n <= kSlots; ++n) slot(n) = {cell_of(n), 10};
        jugar();
        const ExpectedBand* b = expected_band(rango);
        for (int n = 1; n <= kSlots; ++n) {
            const std::uint8_t want = b ? glyph_of(*b, n) : 0;
            EXPECT_EQ(shown_at(cell_of(n), 10), want ? want : ' ') << "slot " << n;
            // Hidden again after the wait: nothing is left behind.
            EXPECT_EQ(con.screen.at(cell_of(n), 10), ' ') << "slot " << n;
        }
        EXPECT_EQ(shown_at(45, 19), b && b->missile ? '!' : ' ');
    }
}

TEST_F(Tick, OnASharedCellTheLaterSlotInTheDrawingOrderShows) {
    // Every pair of slots of a band whose glyphs differ: only those pairs
    // let the screen tell which of the two was drawn last.
    for (const ExpectedBand& b : kExpectedBands) {
        for (std::size_t i = 0; i < b.drawing.size(); ++i) {
            for (std::size_t j = i + 1; j < b.drawing.size(); ++j) {
                const int first = b.drawing[i], last = b.drawing[j];
                if (glyph_of(b, first) == glyph_of(b, last)) continue;
                flow::nueva_partida();
                registro.Rango = b.from;
                clear_sky();
                slot(first) = {30, 10};
                slot(last) = {30, 10};
                jugar();
                EXPECT_EQ(shown_at(30, 10), glyph_of(b, last))
                    << "Rango " << b.from << ": slot " << last << " is drawn after slot " << first;
                EXPECT_EQ(con.screen.at(30, 10), ' ');
            }
        }
    }
}

TEST(Bands, TheGameTableIsTheOneWrittenOut) {
    // The order of hiding writes only blanks, and no enemy's cell is ever
    // one the cursor cannot reach, so no screen can tell that order; this
    // is the one check of it.
    for (int rango = -5; rango <= 110; ++rango) {
        const ExpectedBand* want = expected_band(rango);
        const Banda* got = banda(rango);
        ASSERT_EQ(got == nullptr, want == nullptr) << rango;
        if (!want) continue;
        EXPECT_EQ(got->desde, want->from) << rango;
        EXPECT_EQ(got->hasta, want->to) << rango;
        EXPECT_EQ(got->con_misil, want->missile) << rango;
        for (int n = 1; n <= kSlots; ++n) {
            EXPECT_EQ(got->glifo[static_cast<std::size_t>(n - 1)], glyph_of(*want, n)) << rango << " slot " << n;
        }
        EXPECT_EQ(got->orden_dibujo, want->drawing) << rango;
        EXPECT_EQ(got->orden_ocultar, want->hiding) << rango;
    }
}

TEST_F(Tick, SlotsJoiningABandAreDrawnUnseenAndReturnAtOnce) {
    // Forty ticks of band 1 leave slot 13 far below the window.
    registro.Num_vidas = 100;
    for (int i = 0; i < 40; ++i) jugar();
    ASSERT_GT(slot(13).y, 24);
    registro.Rango = 26;
    const int far_below = slot(13).y;
    jugar();
    // Drawn at its row far below the window, which nobody sees: had the
    // move failed, its glyph would stand at the cursor instead.
    EXPECT_EQ(shown_at(con.screen.cursor_x(), con.screen.cursor_y()), ' ');
    EXPECT_GT(far_below, 24);
    EXPECT_EQ(slot(13).y, 5);
    EXPECT_GE(slot(13).x, 6);
    EXPECT_LE(slot(13).x, 75);
}

TEST_F(Tick, Slot13CostsAHeartUnseenOnTheSixteenthTick) {
    for (int ix : {46, 48}) {
        flow::nueva_partida();
        vuelo.ix = ix;
        for (int t = 1; t < 16; ++t) jugar();
        const int hearts = registro.Corazones;
        ASSERT_EQ(slot(13).y, 18);
        jugar();
        EXPECT_EQ(registro.Corazones, hearts - 1) << ix;
        EXPECT_EQ(shown_at(50, 18), ' ') << ix;
    }
}

TEST_F(Tick, TheBulletClimbsFromTheNoseAndKeepsFlyingThroughHits) {
    clear_sky();
    jugar();  // the active slots return to row 4 and fall to 5
    for (int n = 1; n <= 4; ++n) slot(n) = {30, 600};
    slot(2) = {43, 10};
    slot(3) = {43, 8};
    con.keys.type("d");
    jugar();  // the key is read after the bullet moved: it leaves next tick
    EXPECT_TRUE(vuelo.disparo);
    EXPECT_EQ(vuelo.dd, 0);
    jugar();
    EXPECT_EQ(vuelo.dd, -1);
    jugar();
    EXPECT_EQ(shown_at(43, 18), '|');
    EXPECT_EQ(con.screen.at(43, 18), ' ');
    int returns = 0;
    for (int t = 0; t < 20 && vuelo.disparo; ++t) {
        jugar();
        returns += slot(2).y == 5;
        returns += slot(3).y == 5;
    }
    EXPECT_EQ(returns, 2);  // one bullet, two enemies of its column
    EXPECT_FALSE(vuelo.disparo);
    EXPECT_EQ(vuelo.dd, 0);
}

TEST_F(Tick, ATickIsOneFrameEvenWithAKey) {
    clear_sky();
    con.keys.type("d");
    jugar();
    con.keys.left();
    jugar();
    jugar();
    EXPECT_EQ(captura.shown.size(), 3u);
}

TEST_F(Tick, UpperCaseLettersDoNotFire) {
    con.keys.type("DF");
    jugar();
    jugar();
    EXPECT_FALSE(vuelo.disparo);
    EXPECT_FALSE(vuelo.misil);
}

TEST_F(Tick, TheMissileFliesInEveryBandButShowsOnlyInBandsTwoAndFour) {
    for (int rango : {0, 6, 16, 26}) {
        flow::nueva_partida();
        registro.Rango = rango;
        clear_sky();
        con.keys.type("f");
        jugar();
        jugar();
        jugar();
        EXPECT_TRUE(vuelo.misil) << rango;
        EXPECT_EQ(vuelo.dm, -2) << rango;
        const bool shown = rango == 6 || rango == 26;
        EXPECT_EQ(shown_at(45, 18), shown ? '!' : ' ') << rango;
    }
}

TEST_F(Tick, TheRestingBulletReturnsAnEnemyOnTheNoseAfterItCrashed) {
    clear_sky();
    jugar();
    for (int n = 1; n <= 4; ++n) slot(n) = {30, 600};
    slot(2) = {43, 17};
    jugar();  // row 17: passes
    EXPECT_EQ(registro.Corazones, 3);
    jugar();  // row 18: the nose column lies in the crash zone
    EXPECT_EQ(registro.Corazones, 2);
    jugar();  // row 19: at the bullet's row, returned
    EXPECT_EQ(slot(2).y, 5);
    EXPECT_EQ(registro.Corazones, 2);
}

TEST_F(Tick, TheFirstTickCountsAndEightCountsMakeARankStep) {
    registro.Num_vidas = 100;
    jugar();
    EXPECT_EQ(vuelo.repeticion, 1);
    int returns = 0;
    while (registro.Rango == 0) {
        jugar();
        returns += slot(1).y == 5;
    }
    EXPECT_EQ(returns, 7);
    EXPECT_EQ(vuelo.repeticion, 0);
    EXPECT_EQ(registro.Sueldo, 110);
    EXPECT_EQ(vuelo.iy, 17);  // climbed two rows
    EXPECT_EQ(con.screen.text_at(40, 17, 7), "   |   ");
    EXPECT_EQ(con.screen.text_at(40, 21, 7), "       ");
    while (registro.Rango == 1) {
        jugar();
        returns += slot(1).y == 5;
    }
    EXPECT_EQ(returns, 15);
    EXPECT_EQ(registro.Sueldo, 120);
}

TEST_F(Tick, AClimbCarriesAFlyingBulletIntoTheStatusRows) {
    registro.Num_vidas = 100;
    vuelo.repeticion = 7;
    vuelo.condicion = true;
    vuelo.disparo = true;
    vuelo.xb = 40;
    vuelo.dd = -13;  // row 6, row 5 once it climbs this tick
    clear_sky();
    slot(1) = {12, 30};  // returns this tick: the eighth count
    jugar();
    ASSERT_EQ(registro.Rango, 1);
    EXPECT_EQ(vuelo.iy, 17);
    EXPECT_EQ(vuelo.dd, -14);  // row 3 now, above the status rows' limit
    jugar();
    EXPECT_EQ(shown_at(43, 3), '|');
    EXPECT_FALSE(vuelo.disparo);
}
