/*
 * Packs the three texts of a command from the keys and passes both to the station's transmitter,
 * with the keys as the source.
 */
#include "cat/send_cat_command.h"

#include <string>

#include "cat/transmitter.h"

namespace ft757::cat {

platform::SerialWriteResult SendCatCommand(Station& station, std::string_view frequencyText, std::string_view modeText,
                                 std::string_view vfoText, const protocol::CatCommand& command) {
  // `attr` stays at -1, so the cursor is left after the texts.
  const StatusTexts texts{std::string(frequencyText), modeText, vfoText};
  return station.transmitter.Send(command, kKeysSource, &station, &texts);
}

}  // namespace ft757::cat
