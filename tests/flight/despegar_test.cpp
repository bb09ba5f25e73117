// Whole sorties, hands off the keys.
#include "flight/despegar.hpp"
#include "campaign/registro.hpp"
#include "flight/jugar.hpp"
#include "flight_fixture.hpp"

using namespace flight;
using campaign::registro;
using flight_test::FlightTest;

class Sortie : public FlightTest {};

namespace {
const Salida kMision1{.color = "03", .columna = 72, .etiqueta = "USA", .limite = 5};
}

TEST_F(Sortie, TheFirstSortieEndsAtRankSixAfterFortyEightCounts) {
    registro.Num_vidas = 50;
    despegar(kMision1);
    EXPECT_EQ(registro.Rango, 6);
    EXPECT_EQ(vuelo.repeticion, 0);  // the sixth step took the 48th count
    EXPECT_EQ(vuelo.iy, 9);          // five climbs: rows 9 to 11
    EXPECT_EQ(con.screen.text_at(40, 9, 7), "   |   ");
    EXPECT_EQ(con.screen.text_at(30, 1, 19), "Rango: Soldado Raso");
    EXPECT_EQ(con.screen.text_at(40, 3, 1), "<");
    EXPECT_EQ(registro.Sueldo, 160);
}

TEST_F(Sortie, AHandsOffFirstSortieLosesItsLastRecruitFirst) {
    despegar(kMision1);
    EXPECT_EQ(registro.Num_vidas, 0);
    EXPECT_LT(registro.Rango, 6);
    EXPECT_EQ(registro.Corazones, 3);  // the tick that lost it refilled them
    EXPECT_EQ(con.screen.text_at(2, 1, 10), "RECLUTAS 0");
}

TEST_F(Sortie, TheDistanceCountsEveryTickFromOne) {
    registro.Num_vidas = 50;
    con.keys.pilot = [&]() -> std::optional<int> {
        if (registro.Km_miss1 == 1) {
            EXPECT_EQ(con.screen.text_at(10, 5, 4), "1 KM");
        }
        return std::nullopt;
    };
    despegar(kMision1);
    EXPECT_EQ(captura.shown.front().text_at(10, 5, 4), "1 KM");
    const int km = registro.Km_miss1;
    EXPECT_EQ(con.clock.elapsed_ms, km * 70LL + (50 - registro.Num_vidas) * 760LL);
    // Nothing but the plane is reset: a second sortie goes on counting.
    registro.Rango = 5;
    despegar(kMision1);
    EXPECT_GT(registro.Km_miss1, km);
}
