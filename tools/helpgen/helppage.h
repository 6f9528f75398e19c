#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::dictgen {
class LetterTable;
struct SpecialKey;
}  // namespace vexa::dictgen

namespace vexa::helpgen {

// The parts of the help page vexa.hlp that are written from the dictionary's own sources, so
// that the page and the dictionary never disagree. Each part is HTML in UTF-8; letters and
// the texts of keys stand in cells of the class "letter", which the page's style sheet enlarges.

// The tables of every letter with its canonical spelling first and its alternates after: the
// consonants as initial and as final, the vowels, and the archaic letters. A letter's own key
// in the group "*" ("*" and a spelling) has a column of its own.
std::string letterTables(const dictgen::LetterTable& letters);

// The keys of the group "*" from starkeys.txt, key beside text, several pairs a row; the
// archaic ones in a table of their own.
std::string specialKeyTables(const std::vector<dictgen::SpecialKey>& keys);

// Replaces the text between "<!-- begin generated NAME -->" and "<!-- end generated NAME -->"
// with sections[NAME], keeping both marker lines. Every section must have exactly one pair of
// markers and every marker pair a section; throws std::runtime_error otherwise, so that an
// edit of the page cannot drop a table unnoticed.
std::string fillGeneratedSections(std::string_view page,
                                  const std::map<std::string, std::string>& sections);

}  // namespace vexa::helpgen
