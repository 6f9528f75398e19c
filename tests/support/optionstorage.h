#pragma once

#include <QString>

#include "optionvalues.h"

namespace vexa::test {

// The shared values the options dialog works on, held by the test, with the viewer's start-up
// values: the screen and print sets alike, English on, capitals, archaic letters and the reading
// guess off.
struct OptionStorage {
    int OptionsPage = 0;
    bool PrintFlag = false;
    QString KFontScreen = QString::fromUtf8("標準ハングル");
    QString JFontScreen = QString::fromUtf8("ＭＳ 明朝");
    int FontSizeScreen = 12;
    QString KFontPrint = QString::fromUtf8("標準ハングル");
    QString JFontPrint = QString::fromUtf8("ＭＳ 明朝");
    int FontSizePrint = 12;
    int LargeCaseOption = 0;
    int EnglishOption = -1;
    int OldCharacterOption = 0;
    int ReadingGuessOption = 0;

    ui::OptionValues values() {
        return {OptionsPage,     PrintFlag,     KFontScreen,        JFontScreen,
                FontSizeScreen,  KFontPrint,    JFontPrint,         FontSizePrint,
                LargeCaseOption, EnglishOption, OldCharacterOption, ReadingGuessOption};
    }
};

}  // namespace vexa::test
