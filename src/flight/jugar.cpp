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

Enemigo& hueco(int n) { return vuelo.enemigos[static_cast<std::size_t>(n - 1)]; }

// What the rank's band makes of this tick: which slots take part, and
// whether the missile is shown and hits. Outside every band no slot does.
struct Turno {
    const Banda* banda_actual;
    bool con_misil;
};

// Bullet and missile shown; at rest they sit on the plane.
void mostrar_proyectiles(const Turno& t) {
    Vuelo& v = vuelo;
    if (!v.disparo) v.xb = v.ix;
    gotoxy(v.xb + 3, v.iy + v.dd);
    imprimir("|");
    if (!t.con_misil) return;
    if (!v.misil) v.xm = v.ix;
    gotoxy(v.xm + 5, v.iy + v.dm);
    imprimir("!");
}

// Enemies are visible only during the tick's wait: drawn before it in the
// band's drawing order, blanked after it in its own.
void mostrar_enemigos(const Turno& t) {
    if (!t.banda_actual) return;
    for (int n : t.banda_actual->orden_dibujo) {
        gotoxy(hueco(n).x, hueco(n).y);
        console::poner_byte(t.banda_actual->glifo[static_cast<std::size_t>(n - 1)]);
    }
}

void borrar_enemigos(const Turno& t) {
    if (!t.banda_actual) return;
    for (int n : t.banda_actual->orden_ocultar) {
        gotoxy(hueco(n).x, hueco(n).y);
        imprimir(" ");
    }
}

// Both projectiles keep their row as an offset from the plane's; a flying
// one climbs a row per tick and is dropped once it would reach row 4.
void avanzar(bool& en_vuelo, int& desplazamiento, int columna) {
    gotoxy(columna, vuelo.iy + desplazamiento);
    imprimir(" ");
    if (en_vuelo) --desplazamiento;
    if (vuelo.iy + desplazamiento <= kFilaTope) {
        desplazamiento = 0;
        en_vuelo = false;
    }
}

// The missile climbs in every band, shown or not.
void avanzar_proyectiles() {
    Vuelo& v = vuelo;
    avanzar(v.disparo, v.dd, v.xb + 3);
    avanzar(v.misil, v.dm, v.xm + 5);
}

bool debajo(const Enemigo& e, int columna, int desplazamiento) {
    return columna == e.x && vuelo.iy + desplazamiento <= e.y;
}

// Past the bottom, or under a projectile in its column (a projectile at
// rest counts too). Nothing stops a bullet that hits.
bool regresa(const Turno& t, const Enemigo& e) {
    const Vuelo& v = vuelo;
    if (e.y > kFilaFondo || debajo(e, v.xb + 3, v.dd)) return true;
    return t.con_misil && debajo(e, v.xm + 5, v.dm);
}

// Returned enemies go back to the top in a random column; slot 1's returns
// are the clock of promotion.
void regresar_enemigos(const Turno& t) {
    if (!t.banda_actual) return;
    for (int n = 1; n <= kSlots; ++n) {
        if (t.banda_actual->glifo[static_cast<std::size_t>(n - 1)] == 0) continue;
        Enemigo& e = hueco(n);
        if (!regresa(t, e)) continue;
        e.y = kFilaTope;
        e.x = columna_aleatoria();
        if (n == 1) vuelo.condicion = false;
    }
}

// At most one key code a tick, polled, never waited for.
void tomar_tecla() {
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
void prueba_choque() {
    for (int n : kOrdenChoque) {
        const Enemigo& e = hueco(n);
        if (vuelo.ix < e.x && e.x < vuelo.ix + 6 && e.y == vuelo.iy - 1) {
            --registro.Corazones;
            campaign::Barra_salud(registro.Corazones);
            console::campana();
            return;
        }
    }
}

// The third heart lost takes the recruit; the next one starts with three.
void perder_recluta_sin_corazones() {
    if (registro.Corazones != 0) return;
    --registro.Num_vidas;
    campaign::vidas(registro.Num_vidas);
    Explosion();
    registro.Corazones = 3;
    campaign::Barra_salud(3);
}

// A return of slot 1 counts once.
void contar_regreso() {
    Vuelo& v = vuelo;
    if (v.condicion) return;
    ++v.repeticion;
    campaign::nivel(registro.Rango);
    v.condicion = true;
}

// Enough counts make a rank step; in the first band's ranks the plane
// climbs with it.
void ascenso() {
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
void caer() {
    for (Enemigo& e : vuelo.enemigos) ++e.y;
}

}  // namespace

int columna_aleatoria() { return rand_c(vuelo.semilla) % 70 + 6; }

void jugar() {
    const Banda* b = banda(registro.Rango);
    const Turno t{b, b && b->con_misil};

    // In the order the game has always taken: the order decides what the
    // player sees during the wait, what a key can still dodge and which
    // return counts toward a rank step.

    mostrar_proyectiles(t);
    mostrar_enemigos(t);
    console::esperar(kEsperaTick);
    borrar_enemigos(t);
    avanzar_proyectiles();
    regresar_enemigos(t);
    tomar_tecla();
    prueba_choque();
    dibujar_avion();
    perder_recluta_sin_corazones();
    contar_regreso();
    ascenso();
    caer();
}

}  // namespace flight
