// The plane, its moves and the explosion.
#include "flight/avion.hpp"
#include "flight/despegar.hpp"
#include "flight/jugar.hpp"
#include "flight_fixture.hpp"
#include "flow/partida.hpp"

using namespace flight;
using flight_test::FlightTest;

class Plane : public FlightTest {};

// Running out of recruits ends the sortie before its first tick, yet the plane and status row are
// still drawn. The zero clock and zero distance at the end show that no tick ran.
TEST_F(Plane, ASortieWithNoRecruitsDrawsTheScreenAndFliesNoTick) {
    campaign::registro.Num_vidas = 0;
    despegar({.color = "03", .columna = 72, .etiqueta = "USA", .limite = 5});
    const auto& s = con.screen;
    EXPECT_EQ(s.text_at(40, 19, 7), "   |   ");
    EXPECT_EQ(s.text_at(40, 20, 7), ": |*| :");
    EXPECT_EQ(s.text_at(40, 21, 7), "-*=0=*-");
    // The plane is seven columns wide with its left edge at ix, so the nose is at 40 + 3 = 43.
    EXPECT_EQ(s.at(43, 19), '|');  // the nose
    EXPECT_EQ(s.text_at(72, 3, 3), "USA");
    EXPECT_EQ(s.text_at(2, 1, 10), "RECLUTAS 0");
    EXPECT_EQ(s.text_at(30, 1, 14), "Rango: Recluta");
    EXPECT_EQ(s.background(), 0);
    EXPECT_EQ(s.foreground(), 3);
    EXPECT_EQ(s.text_at(2, 2, 6), "      ");  // no money widget in flight
    EXPECT_EQ(con.clock.elapsed_ms, 0);
    EXPECT_EQ(campaign::registro.Km_miss1, 0);
}

TEST_F(Plane, ASortieAboveItsLimitFliesNoTickButResetsThePlane) {
    // One above limite, so no tick runs. The position set next differs from the starting 40, 19,
    // so the reset can be seen.
    campaign::registro.Rango = 6;
    vuelo.ix = 4;
    vuelo.iy = 9;
    despegar({.color = "03", .columna = 72, .etiqueta = "USA", .limite = 5});
    EXPECT_EQ(vuelo.ix, 40);
    EXPECT_EQ(vuelo.iy, 19);
    EXPECT_EQ(con.clock.elapsed_ms, 0);
}

TEST_F(Plane, ArrowsMoveTwoColumnsUpToTheLimits) {
    struct Case {
        bool left;
        int presses;
        int expected_ix;
    };
    // From column 40, 18 presses left give 40 - 36 = 4 and 15 right give 40 + 30 = 70. Thirty
    // presses would overshoot either way and must stop at the same columns.
    const Case cases[] = {{true, 18, 4}, {true, 30, 4}, {false, 15, 70}, {false, 30, 70}, {true, 1, 38}};
    for (const Case& c : cases) {
        // Puts the plane back at column 40, so no case starts where the last one ended.
        flow::nueva_partida();
        campaign::registro.Num_vidas = 1000;
        clear_sky();
        for (int i = 0; i < c.presses; ++i) c.left ? con.keys.left() : con.keys.right();
        // One code per tick: the prefix on one tick, the arrow on the next.
        for (int i = 0; i < 2 * c.presses; ++i) jugar();
        EXPECT_EQ(vuelo.ix, c.expected_ix) << (c.left ? "left " : "right ") << c.presses;
        EXPECT_EQ(con.screen.text_at(vuelo.ix, vuelo.iy + 2, 7), "-*=0=*-");
    }
}

TEST_F(Plane, ThePrefixOfAnArrowTakesATickOfItsOwn) {
    clear_sky();
    con.keys.left();
    jugar();
    EXPECT_EQ(vuelo.ix, 40);
    jugar();
    EXPECT_EQ(vuelo.ix, 38);
    // Nine cells are read, not seven: the last two, columns 45 and 46, held the right wing before
    // the move and must now be blank.
    EXPECT_EQ(con.screen.text_at(38, 21, 9), "-*=0=*-  ");
}

TEST_F(Plane, ExplosionPlaysTwoFramesAndShowsThePlaneAgain) {
    dibujar_avion();
    Explosion();
    // One render per explosion frame. The plane drawn afterwards is not rendered, so it is read
    // from con.screen.
    ASSERT_EQ(captura.shown.size(), 2u);
    EXPECT_EQ(captura.shown[0].text_at(40, 19, 7), "*  *  *");
    EXPECT_EQ(captura.shown[0].text_at(40, 20, 7), " ***** ");
    EXPECT_EQ(captura.shown[1].text_at(40, 20, 7), "  ***  ");
    EXPECT_EQ(captura.shown[1].text_at(40, 21, 7), "   *   ");
    EXPECT_EQ(con.screen.text_at(40, 20, 7), ": |*| :");
    // Two frames of 380 ms each.
    EXPECT_EQ(con.clock.elapsed_ms, 760);
}
