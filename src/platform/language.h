#pragma once
// The language of the screens: German, as the program has always spoken, or
// English on request. Chosen once by the entry point and handed down to
// whatever draws a text; nothing on the line, in the trace or in the
// answers to clients depends on it.
//
// Every text the screens show is a Wording: the same text in each language,
// one column per language in the order of `Language`, kept in the table
// that already holds the text. A further language is a further column.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace ft757::platform {

enum class Language { kGerman, kEnglish };
inline constexpr std::size_t kLanguageCount = 2;

// A text in each language (code page 437), German first.
using Wording = std::array<std::string_view, kLanguageCount>;

constexpr std::string_view In(const Wording& wording, Language language) {
  return wording[static_cast<std::size_t>(language)];
}

// A wording given in every language or in none (a blank row): a column left
// out shows up here rather than as an empty line on the screen.
constexpr bool Complete(const Wording& wording) {
  std::size_t given = 0;
  for (std::size_t i = 0; i < kLanguageCount; ++i) given += wording[i].empty() ? 0 : 1;
  return given == 0 || given == kLanguageCount;
}

// What the command line and FT757_LANGUAGE call each language.
struct LanguageName {
  Language language;
  std::string_view code;
  std::string_view name;  // in English, for the messages
};
inline constexpr LanguageName kLanguageNames[] = {{Language::kGerman, "de", "German"},
                                                  {Language::kEnglish, "en", "English"}};
static_assert(std::size(kLanguageNames) == kLanguageCount);

// The language of a code as given ("de", "en"); nothing for any other.
std::optional<Language> LanguageOfCode(std::string_view code);

// The codes for a message: "de (German) or en (English)".
std::string LanguageCodes();

// A pattern with "{}" where the values go, in order: the languages put a
// number in different places of their sentences.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace ft757::platform
