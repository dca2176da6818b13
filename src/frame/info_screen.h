#pragma once

#include "cat/station.h"

namespace ft757 {

// The information window behind "Info", with its key prompt.
void ShowInfo(Station& station);
// The prompt on row 25: waits for one key and throws it away.
void WaitForKey(Station& station);

}  // namespace ft757
