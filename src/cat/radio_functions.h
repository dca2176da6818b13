#pragma once
// The four functions behind the menu-bar entries 2 to 5. Each opens its own
// windows and closes them again before it returns.

#include "cat/station.h"

namespace ft757::cat {

void EnterFrequency(Station& station);
void SelectMode(Station& station);
void SelectVfo(Station& station);
void StepBand(Station& station);

}  // namespace ft757::cat
