#include "campaign/rango.hpp"

#include <array>

namespace campaign {

namespace {

std::string padded(std::string label, std::size_t width) {
    if (label.size() < width) label.append(width - label.size(), ' ');
    return label;
}

struct Row {
    int desde, hasta;
    const char* label;
    std::size_t width;
    const char* insignia;
};

// Labels are padded to their width so that a shorter one blanks the longer
// one before it; byte 130 is the e of Alferez, 160 the a of Capitan, 196 and
// 205 the thin and double strokes, 179 the bars of the Comandante.
constexpr std::array<Row, 15> kLadder = {{
    {0, 5, "Rango: Recluta", 37, "-"},
    {6, 10, "Rango: Soldado Raso", 36, "<"},
    {11, 15, "Rango: Soldado de primera", 36, "<\xC4"},
    {16, 20, "Rango: Cabo", 35, "<<"},
    {21, 25, "Rango: Cabo de primera", 35, "<<\xC4"},
    {26, 30, "Rango: Cabo Mayor", 35, "<<\xCD"},
    {31, 35, "Rango: Sargento", 36, "<<<"},
    {36, 40, "Rango: Sargento Primero", 36, "<<<>"},
    {41, 45, "Rango: Brigada", 36, "<<<T>"},
    {46, 50, "Rango: Subteniente", 36, "<<<M>"},
    {51, 55, "Rango: Suboficial Mayor", 37, "<<<*>"},
    {56, 70, "Rango: Alf\x82rez", 37, "< *       "},
    {71, 80, "Rango: Teniente", 38, "* *         "},
    {81, 90, "Rango: Capit\xA0n", 38, "* * *          "},
    {91, 1000, "Rango: Comandante", 41, "\xB3 * \xB3            "},
}};

std::array<Peldano, 15> build() {
    std::array<Peldano, 15> out;
    for (std::size_t i = 0; i < kLadder.size(); ++i) {
        const Row& r = kLadder[i];
        out[i] = {r.desde, r.hasta, padded(r.label, r.width), r.insignia};
    }
    return out;
}

}  // namespace

const Peldano* peldano(int r) {
    static const std::array<Peldano, 15> ladder = build();
    for (const Peldano& p : ladder) {
        if (r >= p.desde && r <= p.hasta) return &p;
    }
    return nullptr;
}

}  // namespace campaign
