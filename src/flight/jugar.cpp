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

bool alcanzado(const Enemigo& e, int columna, int desplazamiento) {
    return columna == e.x && vuelo.iy + desplazamiento <= e.y;
}

void teclado() {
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

void choque() {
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

}  // namespace

int columna_aleatoria() { return rand_c(vuelo.semilla) % 70 + 6; }

void jugar() {
    Vuelo& v = vuelo;
    const Banda* b = banda(registro.Rango);
    const bool misil_visible = b && b->con_misil;

    // Bullet and missile shown; at rest they sit on the plane.
    if (!v.disparo) v.xb = v.ix;
    gotoxy(v.xb + 3, v.iy + v.dd);
    imprimir("|");
    if (misil_visible) {
        if (!v.misil) v.xm = v.ix;
        gotoxy(v.xm + 5, v.iy + v.dm);
        imprimir("!");
    }

    // Enemies are visible only during the wait.
    if (b) {
        for (int n : b->orden_dibujo) {
            gotoxy(slot(n).x, slot(n).y);
            console::poner_byte(b->glifo[static_cast<std::size_t>(n - 1)]);
        }
    }
    console::esperar(kEsperaTick);
    if (b) {
        for (int n : b->orden_ocultar) {
            gotoxy(slot(n).x, slot(n).y);
            imprimir(" ");
        }
    }

    // The missile climbs in every band, shown or not.
    avanzar(v.disparo, v.dd, v.xb + 3);
    avanzar(v.misil, v.dm, v.xm + 5);

    // Returns: past the bottom, or under a projectile in its column (a
    // projectile at rest counts too). Nothing stops a bullet that hits.
    if (b) {
        for (int n = 1; n <= kSlots; ++n) {
            if (b->glifo[static_cast<std::size_t>(n - 1)] == 0) continue;
            Enemigo& e = slot(n);
            if (e.y > kFilaFondo || alcanzado(e, v.xb + 3, v.dd) || (misil_visible && alcanzado(e, v.xm + 5, v.dm))) {
                e.y = kFilaTope;
                e.x = columna_aleatoria();
                if (n == 1) v.condicion = false;
            }
        }
    }

    teclado();
    choque();
    dibujar_avion();

    if (registro.Corazones == 0) {
        --registro.Num_vidas;
        campaign::vidas(registro.Num_vidas);
        Explosion();
        registro.Corazones = 3;
        campaign::Barra_salud(3);
    }

    // Slot 1's returns are the clock of promotion.
    if (!v.condicion) {
        ++v.repeticion;
        campaign::nivel(registro.Rango);
        v.condicion = true;
    }
    if (v.repeticion == kCuentasPorPaso) {
        ++registro.Rango;
        gotoxy(35, 1);
        campaign::nivel(registro.Rango);
        registro.Sueldo = campaign::recompensa(registro.Sueldo, kPagaPorPaso);
        console::descartar_entrada();
        if (registro.Rango >= 0 && registro.Rango <= 5) mover_avion(0, -2);
        v.repeticion = 0;
    }

    for (Enemigo& e : v.enemigos) ++e.y;
}

}  // namespace flight
