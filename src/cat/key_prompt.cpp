#include "cat/key_prompt.h"

#include "windows/attributes.h"
#include "windows/text_ops.h"

namespace ft757 {
namespace {

constexpr std::string_view kPrompt = "             Weiter mit einer Taste                  ";

}  // namespace

void WaitForKey(Station& station, TypedAhead typedAhead) {
  Video& video = station.video;
  Keyboard& keyboard = station.machine.keyboard;
  CentreText(video, kHintRow, 1, 80, kPrompt, ColourAttr(14, 7));
  if (typedAhead == TypedAhead::kThrownAway) keyboard.DiscardTypedAhead();
  keyboard.AwaitKey();
  // The hint comes back before the key is taken, centred this time.
  CentreText(video, kHintRow, 1, 80, kHintText, ColourAttr(0, 7));
  keyboard.ReadKey();
}

}  // namespace ft757
