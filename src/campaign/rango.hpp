#pragma once
// The rank ladder: rank points to a rank label and an insignia.
#include <string>

namespace campaign {

struct Peldano {
    int desde;             // first rank point of the row
    int hasta;             // last rank point of the row, inclusive
    std::string etiqueta;  // label padded to its width, so it blanks a longer one
    std::string insignia;
};

// The row for rank points r, or nullptr outside 0..1000.
const Peldano* peldano(int r);

}  // namespace campaign
