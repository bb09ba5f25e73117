#pragma once
// Debriefings of completed missions, the history questions they offer in
// turn, and the completion-code screen of the final debriefing.
#include <cstddef>

namespace flow {

// The debriefing of the mission in row i of the mission table.
void informe(std::size_t i);

}  // namespace flow
