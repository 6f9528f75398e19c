/*
 * Builds HTML tables from the letter table and the special keys, and splices finished sections
 * into a page between paired markers. The table builders share small helpers that turn a letter or
 * spelling into an escaped cell, and a null letter pointer passes through them as the sign that
 * the letter does not occur in that place. Nothing is kept between calls. The splicing step knows
 * nothing of the tables and matches sections by name alone, so the caller makes the section texts
 * first and hands them over in one map.
 */
#include "helppage.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "dictionarysources.h"
#include "lettertable.h"
#include "utf8.h"

namespace vexa::helpgen {

namespace {

using dictgen::Letter;

constexpr const char* TABLE_START = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
constexpr const char* TABLE_END = "</table>\n";
// A letter that never stands in a column's place, unlike one that merely has no alternate.
constexpr const char* NOT_IN_THIS_PLACE = "—";

// Escaping byte by byte works on UTF-8 because the three characters are ASCII, and no byte of a
// multibyte sequence has an ASCII value. Quotation marks pass unchanged, so the result fits
// element text but not an attribute value.
std::string escaped(std::u32string_view text) {
    std::string html;
    for (char c : toUtf8(text)) {
        switch (c) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            default:
                html += c;
        }
    }
    return html;
}

std::string code(std::u32string_view spelling) {
    return "<code>" + escaped(spelling) + "</code>";
}

// Lists the spellings from index from onward, each with the prefix inside its own code element.
// From 1 leaves out the canonical spelling, so a letter with a single spelling gives an empty
// string.
std::string joined(const std::vector<std::u32string>& spellings, std::size_t from,
                   std::u32string_view prefix = {}) {
    std::string cell;
    for (std::size_t i = from; i < spellings.size(); ++i) {
        cell += (cell.empty() ? "" : "、") + code(std::u32string(prefix) + spellings[i]);
    }
    return cell;
}

std::string canonicalCell(const Letter* letter) {
    if (letter == nullptr) {
        return NOT_IN_THIS_PLACE;
    }
    // Every letter passed here must have at least one spelling, since front() on an empty vector
    // is undefined. An initial without sound still meets this: its one spelling is the empty
    // string.
    const std::u32string& canonical = letter->spellings.front();
    // The initial of a syllable that begins with its vowel is not written.
    return canonical.empty() ? "（書かない）" : code(canonical);
}

// Null gives the dash, while a letter without alternates gives an empty cell, so a reader can tell
// the two cases apart.
std::string alternatesCell(const Letter* letter) {
    return letter == nullptr ? NOT_IN_THIS_PLACE : joined(letter->spellings, 1);
}

std::string cell(const std::string& content) {
    return "<td>" + content + "</td>";
}

// A letter or a key's text, drawn large enough to tell its strokes apart.
std::string largeCell(std::u32string_view text) {
    return "<td class=\"letter\" align=\"center\">" + escaped(text) + "</td>";
}

std::string letterCell(char32_t letter) {
    return largeCell(std::u32string(1, letter));
}

// The letter of the kind that is written as compatibility, among the archaic or the modern ones.
const Letter* findLetter(const std::vector<Letter>& letters, char32_t compatibility, bool archaic) {
    // Both the flag and the character must match: the same character may be listed once as modern
    // and once as archaic, and each table wants only its own entry.
    const auto found = std::find_if(letters.begin(), letters.end(), [&](const Letter& letter) {
        return letter.archaic == archaic && letter.compatibility == compatibility;
    });
    // The pointer leads into the caller's vector, so it holds only as long as the letter table
    // lives unchanged.
    return found == letters.end() ? nullptr : &*found;
}

// The set merges initials and finals into one row per consonant and sorts them by code point. A
// consonant found in only one list gets dashes for the other place: ㄸ is never a final, ㄳ never an
// initial.
std::string consonantTable(const dictgen::LetterTable& letters, const auto& letterKeys) {
    std::set<char32_t> consonants;
    for (const auto* kind : {&letters.initials(), &letters.finals()}) {
        for (const Letter& letter : *kind) {
            if (!letter.archaic) {
                consonants.insert(letter.compatibility);
            }
        }
    }
    std::string html = TABLE_START;
    html +=
        "<tr><th rowspan=\"2\">字母</th><th colspan=\"2\">初声（音節のはじめ）</th>"
        "<th colspan=\"2\">終声（パッチム）</th><th rowspan=\"2\">字母だけを書くとき</th></tr>\n"
        "<tr><th>標準のつづり</th><th>ほかのつづり</th><th>標準のつづり</th>"
        "<th>ほかのつづり</th></tr>\n";
    for (char32_t consonant : consonants) {
        const Letter* initial = findLetter(letters.initials(), consonant, false);
        const Letter* final = findLetter(letters.finals(), consonant, false);
        html += "<tr>" + letterCell(consonant) + cell(canonicalCell(initial)) +
                cell(alternatesCell(initial)) + cell(canonicalCell(final)) +
                cell(alternatesCell(final)) + cell(joined(letterKeys(consonant), 0, U"*")) +
                "</tr>\n";
    }
    return html + TABLE_END;
}

// Vowels stand in one place only, so no lookup by place is needed and the rows keep the table's
// order.
std::string vowelTable(const dictgen::LetterTable& letters, const auto& letterKeys) {
    std::string html = TABLE_START;
    html +=
        "<tr><th>字母</th><th>標準のつづり</th><th>ほかのつづり</th>"
        "<th>字母だけを書くとき</th></tr>\n";
    for (const Letter& vowel : letters.vowels()) {
        if (!vowel.archaic) {
            html += "<tr>" + letterCell(vowel.compatibility) + cell(canonicalCell(&vowel)) +
                    cell(alternatesCell(&vowel)) +
                    cell(joined(letterKeys(vowel.compatibility), 0, U"*")) + "</tr>\n";
        }
    }
    return html + TABLE_END;
}

// A letter listed in several places gets one row, with a dash under each place where it does not
// occur. Canonical spelling and alternates share a cell here, hence the start at index 0.
std::string archaicTable(const dictgen::LetterTable& letters) {
    // Each archaic letter once, in the order of its first line in the source.
    std::vector<char32_t> archaic;
    for (const auto* kind : {&letters.initials(), &letters.vowels(), &letters.finals()}) {
        for (const Letter& letter : *kind) {
            if (letter.archaic &&
                std::find(archaic.begin(), archaic.end(), letter.compatibility) == archaic.end()) {
                archaic.push_back(letter.compatibility);
            }
        }
    }
    std::string html = TABLE_START;
    html += "<tr><th>字母</th><th>初声</th><th>母音</th><th>終声</th></tr>\n";
    for (char32_t letter : archaic) {
        html += "<tr>" + letterCell(letter);
        for (const auto* kind : {&letters.initials(), &letters.vowels(), &letters.finals()}) {
            const Letter* found = findLetter(*kind, letter, true);
            html += cell(found == nullptr ? NOT_IN_THIS_PLACE : joined(found->spellings, 0));
        }
        html += "</tr>\n";
    }
    return html + TABLE_END;
}

// Five pairs of key and text a row keep a hundred keys to a screenful.
constexpr std::size_t KEYS_PER_ROW = 5;

std::string keyGrid(const std::vector<const dictgen::SpecialKey*>& keys) {
    std::string html = TABLE_START;
    html += "<tr>";
    // The heading has no more pairs than the first row: three keys give three pairs, not five.
    // Twelve keys give rows of five, five and two, the last one left short.
    for (std::size_t i = 0; i < std::min(KEYS_PER_ROW, keys.size()); ++i) {
        html += "<th>キー</th><th>文字</th>";
    }
    html += "</tr>\n";
    for (std::size_t row = 0; row < keys.size(); row += KEYS_PER_ROW) {
        html += "<tr>";
        for (std::size_t i = row; i < std::min(row + KEYS_PER_ROW, keys.size()); ++i) {
            html += cell(code(keys[i]->key)) + largeCell(keys[i]->value);
        }
        html += "</tr>\n";
    }
    return html + TABLE_END;
}

}  // namespace

std::string letterTables(const dictgen::LetterTable& letters) {
    const auto compatibility = letters.compatibilityLetters();
    // Returns a copy of the letter's spellings, or an empty list for an unknown letter, which
    // leaves its last column blank. As a lambda it has no type to name, so the table builders take
    // it as auto.
    const auto letterKeys = [&](char32_t letter) {
        for (const auto& [c, spellings] : compatibility) {
            if (c == letter) {
                return spellings;
            }
        }
        return std::vector<std::u32string>();
    };
    std::string html = "<h3>子音</h3>\n" + consonantTable(letters, letterKeys);
    html += "<h3>母音</h3>\n" + vowelTable(letters, letterKeys);
    html += "<h3>古文字（「古文字外字を使う」のときだけ）</h3>\n" + archaicTable(letters);
    return html;
}

// The pointers lead into keys, which outlives both lists. Each part keeps the order of the source.
std::string specialKeyTables(const std::vector<dictgen::SpecialKey>& keys) {
    std::vector<const dictgen::SpecialKey*> modern, archaic;
    for (const dictgen::SpecialKey& key : keys) {
        (key.archaic ? archaic : modern).push_back(&key);
    }
    std::string html = keyGrid(modern);
    if (!archaic.empty()) {
        html += "<h3>古文字の字母（「古文字外字を使う」のときだけ）</h3>\n" + keyGrid(archaic);
    }
    return html;
}

std::string fillGeneratedSections(std::string_view page,
                                  const std::map<std::string, std::string>& sections) {
    static constexpr std::string_view BEGIN = "<!-- begin generated ";
    static constexpr std::string_view END = "<!-- end generated ";
    static constexpr std::string_view CLOSE = " -->";
    std::string filled;
    std::set<std::string> seen;
    std::size_t from = 0;
    while (true) {
        const std::size_t begin = page.find(BEGIN, from);
        const std::size_t strayEnd = page.find(END, from);
        // npos is the largest value, so this one test covers both faults: an end marker ahead of
        // the next begin marker, and an end marker with no begin marker left. With neither marker
        // left it is false and the loop ends below.
        if (strayEnd < begin) {
            throw std::runtime_error("an end marker without its begin marker");
        }
        if (begin == std::string_view::npos) {
            break;
        }
        const std::size_t nameStart = begin + BEGIN.size();
        const std::size_t close = page.find(CLOSE, nameStart);
        if (close == std::string_view::npos) {
            throw std::runtime_error("a begin marker that is not closed");
        }
        const std::string name(page.substr(nameStart, close - nameStart));
        const auto section = sections.find(name);
        if (section == sections.end()) {
            throw std::runtime_error("no generated section is called " + name);
        }
        if (!seen.insert(name).second) {
            throw std::runtime_error("the section " + name + " is marked twice");
        }
        const std::string endMarker = std::string(END) + name + std::string(CLOSE);
        const std::size_t contentStart = close + CLOSE.size();
        const std::size_t end = page.find(endMarker, contentStart);
        // A begin marker ahead of the end marker means that another section opens before this one
        // closes. If no begin marker follows, find gives npos, which is never below end.
        if (end == std::string_view::npos || page.find(BEGIN, contentStart) < end) {
            throw std::runtime_error("the section " + name + " has no end marker");
        }
        // Copies the page from the last stop through the begin marker. The old text between
        // contentStart and end is not copied, so filling a filled page again with the same
        // sections changes nothing.
        filled += page.substr(from, contentStart - from);
        // The line break keeps the begin marker on its own line. The end marker gets none, so a
        // section's text must finish with one itself, as the tables above do.
        filled += "\n" + section->second + endMarker;
        from = end + endMarker.size();
    }
    filled += page.substr(from);
    for (const auto& [name, text] : sections) {
        if (!seen.contains(name)) {
            throw std::runtime_error("the page has no markers for the section " + name);
        }
    }
    return filled;
}

}  // namespace vexa::helpgen
