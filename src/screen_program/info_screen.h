#pragma once

#include "cat/station.h"

namespace ft757::screen_program {

// The information window behind "Info", with its key prompt.
void ShowInfo(Station& station);

}  // namespace ft757::screen_program
