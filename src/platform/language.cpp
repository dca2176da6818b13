/*
 * Finds a language by its exact code, lists the codes for messages and fills values into patterns,
 * the first two from the one table of names.
 */
#include "platform/language.h"

namespace ft757::platform {

std::optional<Language> LanguageOfCode(std::string_view code) {
  for (const LanguageName& name : kLanguageNames) {
    if (name.code == code) return name.language;
  }
  return std::nullopt;
}

std::string LanguageCodes() {
  std::string codes;
  for (std::size_t i = 0; i < std::size(kLanguageNames); ++i) {
    // The last entry gets " or ", so three would read "a, b or c".
    if (i > 0) codes += i + 1 == std::size(kLanguageNames) ? " or " : ", ";
    codes += std::string(kLanguageNames[i].code) + " (" + std::string(kLanguageNames[i].name) + ")";
  }
  return codes;
}

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  const std::string_view* next = values.begin();
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    // Once the values run out, a further "{}" stays as text; surplus values are ignored. Inserted
    // values are not searched for "{}".
    if (pattern.compare(at, 2, "{}") == 0 && next != values.end()) {
      text += *next++;
      ++at;
    } else {
      text += pattern[at];
    }
  }
  return text;
}

}  // namespace ft757::platform
