#pragma once

#include "cat/station.h"

namespace ft757::screen_program {

// The information window behind "Info", with its key prompt.
void ShowInfo(cat::Station& station);

}  // namespace ft757::screen_program
