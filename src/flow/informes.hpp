#pragma once
// Debriefings of completed missions, the three history questions they offer
// in turn, and the completion-code screen of the final debriefing.

namespace flow {

// Debriefing 1 to 3 of the missions, 4 the final one.
void informe(int n);

}  // namespace flow
