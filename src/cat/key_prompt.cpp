#include "cat/key_prompt.h"

#include <algorithm>

#include "windows/attributes.h"
#include "windows/text_ops.h"

namespace ft757::cat {
namespace {

// As wide in every language, so that it covers the same cells of row 25.
constexpr platform::Wording kPrompt{"             Weiter mit einer Taste                  ",
                          "                    Press any key                    "};
static_assert(std::ranges::all_of(kPrompt, [](std::string_view text) { return text.size() == kPrompt[0].size(); }));

}  // namespace

void WaitForKey(Station& station, TypedAhead typedAhead) {
  windows::Video& video = station.video;
  platform::Machine& machine = station.machine;
  windows::CentreText(video, kHintRow, 1, 80, platform::In(kPrompt, station.language), windows::ColourAttr(14, 7));
  if (typedAhead == TypedAhead::kThrownAway) machine.wait.DiscardTypedAhead();
  machine.wait.ForKey();
  // The hint comes back before the key is taken, centred this time.
  windows::CentreText(video, kHintRow, 1, 80, platform::In(kHintText, station.language), windows::ColourAttr(0, 7));
  machine.keyboard.ReadKey();
}

}  // namespace ft757::cat
