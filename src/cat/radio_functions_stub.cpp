// Placeholder until the radio functions land: each returns at once.
#include "cat/radio_functions.h"

namespace ft757 {

void EnterFrequency(Station&) {}
void SelectMode(Station&) {}
void SelectVfo(Station&) {}
void StepBand(Station&) {}

}  // namespace ft757
