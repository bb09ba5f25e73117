#include "flight/jugar.hpp"

#include "campaign/barra.hpp"
#include "campaign/registro.hpp"
#include "console/operations.hpp"
#include "flight/avion.hpp"
#include "flight/vuelo.hpp"

namespace flight {

using campaign::registro;
using console::gotoxy;
using console::imprimir;

namespace {

constexpr int kTeclaIzquierda = 75;
constexpr int kTeclaDerecha = 77;
constexpr int kTeclaDisparo = 100;  // "d"
constexpr int kTeclaMisil = 102;    // "f"

Enemigo& slot(int n) { return vuelo.enemigos[static_cast<std::size_t>(n - 1)]; }

// What the rank's band makes of this tick: which slots take part, and
// whether the missile is shown and hits. Outside every band no slot does.
struct Tick {
    const Banda* band;
    bool missile_shown;
};

// Bullet and missile shown; at rest they sit on the plane.
void show_projectiles(const Tick& t) {
    Vuelo& v = vuelo;
    if (!v.disparo) v.xb = v.ix;
    gotoxy(v.xb + 3, v.iy + v.dd);
    imprimir("|");
    if (!t.missile_shown) return;
    if (!v.misil) v.xm = v.ix;
    gotoxy(v.xm + 5, v.iy + v.dm);
    imprimir("!");
}

// Enemies are visible only during the tick's wait: drawn before it in the
// band's drawing order, blanked after it in its own.
void show_enemies(const Tick& t) {
    if (!t.band) return;
    for (int n : t.band->orden_dibujo) {
        gotoxy(slot(n).x, slot(n).y);
        console::poner_byte(t.band->glifo[static_cast<std::size_t>(n - 1)]);
    }
}

void hide_enemies(const Tick& t) {
    if (!t.band) return;
    for (int n : t.band->orden_ocultar) {
        gotoxy(slot(n).x, slot(n).y);
        imprimir(" ");
    }
}

// Both projectiles keep their row as an offset from the plane's; a flying
// one climbs a row per tick and is dropped once it would reach row 4.
void advance(bool& en_vuelo, int& desplazamiento, int columna) {
    gotoxy(columna, vuelo.iy + desplazamiento);
    imprimir(" ");
    if (en_vuelo) --desplazamiento;
    if (vuelo.iy + desplazamiento <= kFilaTope) {
        desplazamiento = 0;
        en_vuelo = false;
    }
}

// The missile climbs in every band, shown or not.
void advance_projectiles() {
    Vuelo& v = vuelo;
    advance(v.disparo, v.dd, v.xb + 3);
    advance(v.misil, v.dm, v.xm + 5);
}

bool under(const Enemigo& e, int columna, int desplazamiento) {
    return columna == e.x && vuelo.iy + desplazamiento <= e.y;
}

// Past the bottom, or under a projectile in its column (a projectile at
// rest counts too). Nothing stops a bullet that hits.
bool returns(const Tick& t, const Enemigo& e) {
    const Vuelo& v = vuelo;
    if (e.y > kFilaFondo || under(e, v.xb + 3, v.dd)) return true;
    return t.missile_shown && under(e, v.xm + 5, v.dm);
}

// Returned enemies go back to the top in a random column; slot 1's returns
// are the clock of promotion.
void return_enemies(const Tick& t) {
    if (!t.band) return;
    for (int n = 1; n <= kSlots; ++n) {
        if (t.band->glifo[static_cast<std::size_t>(n - 1)] == 0) continue;
        Enemigo& e = slot(n);
        if (!returns(t, e)) continue;
        e.y = kFilaTope;
        e.x = columna_aleatoria();
        if (n == 1) vuelo.condicion = false;
    }
}

// At most one key code a tick, polled, never waited for.
void take_key() {
    if (!console::hay_tecla()) return;
    switch (console::leer_tecla() & 0xFF) {
    case kTeclaIzquierda:
        if (vuelo.ix > kColumnaMinima) mover_avion(-2, 0);
        break;
    case kTeclaDerecha:
        if (vuelo.ix <= kColumnaMaxima) mover_avion(2, 0);
        break;
    case kTeclaDisparo:
        vuelo.disparo = true;
        break;
    case kTeclaMisil:
        vuelo.misil = true;
        break;
    default:
        break;
    }
}

// One heart at most a tick, whatever number of enemies reach the plane.
void crash_test() {
    for (int n : kOrdenChoque) {
        const Enemigo& e = slot(n);
        if (vuelo.ix < e.x && e.x < vuelo.ix + 6 && e.y == vuelo.iy - 1) {
            --registro.Corazones;
            campaign::Barra_salud(registro.Corazones);
            console::campana();
            return;
        }
    }
}

// The third heart lost takes the recruit; the next one starts with three.
void lose_recruit_without_hearts() {
    if (registro.Corazones != 0) return;
    --registro.Num_vidas;
    campaign::vidas(registro.Num_vidas);
    Explosion();
    registro.Corazones = 3;
    campaign::Barra_salud(3);
}

// A return of slot 1 counts once.
void count_return() {
    Vuelo& v = vuelo;
    if (v.condicion) return;
    ++v.repeticion;
    campaign::nivel(registro.Rango);
    v.condicion = true;
}

// Enough counts make a rank step; in the first band's ranks the plane
// climbs with it.
void rank_step() {
    Vuelo& v = vuelo;
    if (v.repeticion != kCuentasPorPaso) return;
    ++registro.Rango;
    gotoxy(35, 1);
    campaign::nivel(registro.Rango);
    registro.Sueldo = campaign::recompensa(registro.Sueldo, kPagaPorPaso);
    console::descartar_entrada();
    if (registro.Rango >= 0 && registro.Rango <= 5) mover_avion(0, -2);
    v.repeticion = 0;
}

// Every slot falls, active or not.
void fall() {
    for (Enemigo& e : vuelo.enemigos) ++e.y;
}

}  // namespace

int columna_aleatoria() { return rand_c(vuelo.semilla) % 70 + 6; }

void jugar() {
    const Banda* b = banda(registro.Rango);
    const Tick t{b, b && b->con_misil};

    // In the order the game has always taken: the order decides what the
    // player sees during the wait, what a key can still dodge and which
    // return counts toward a rank step.

    show_projectiles(t);
    show_enemies(t);
    console::esperar(kEsperaTick);
    hide_enemies(t);
    advance_projectiles();
    return_enemies(t);
    take_key();
    crash_test();
    dibujar_avion();
    lose_recruit_without_hearts();
    count_return();
    rank_step();
    fall();
}

}  // namespace flight
