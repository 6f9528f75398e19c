#include "pagegenerator.h"

#include <random>

namespace vexa::bench {

const std::vector<std::u32string>& pageWords() {
    static const std::vector<std::u32string> words = {
        U"annyeong", U"haseyo",       U"saranghae",      U"hangugeo", U"kamsa",
        U"jeoneun",  U"yeoboseyo",    U"mianhae",        U"naeil",    U"oneul",
        U"uri",      U"chingu",       U"eomma",          U"appa",     U"hakgyo",
        U"sa-rang",  U"gamsahamnida", U"annyeonghaseyo", U"Seoul",    U"OK",
    };
    return words;
}

std::u32string generatePage(std::size_t lineCount, unsigned seed) {
    static const std::vector<std::u32string> japanese = {
        U"今日は",     U"韓国語で", U"と言います。", U"「", U"」", U"友だちに",     U"ありがとう、",
        U"２０２４年", U"先生が",   U"言いました。", U"（", U"）", U"と書きます。", U"123 ",
    };
    static const std::vector<std::u32string> bracketed = {
        U"[Seoul] ", U"[hello world] ", U"[:한국어:]", U"[Korean] ", U"[:가나다라:] ",
    };
    std::mt19937 random(seed);
    auto pick = [&random](const std::vector<std::u32string>& from) -> const std::u32string& {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::uniform_int_distribution<int> kind(0, 9);

    std::u32string page;
    page.reserve(lineCount * 84);
    for (std::size_t line = 0; line < lineCount; ++line) {
        std::size_t start = page.size();
        while (page.size() - start < 78) {
            const int k = kind(random);
            if (k < 5) {
                page += pick(japanese);
            } else if (k < 9) {
                page += pick(pageWords());
                page += k % 2 == 0 ? U" " : U".";
            } else {
                page += pick(bracketed);
            }
        }
        page += U"\r\n";
    }
    return page;
}

}  // namespace vexa::bench
