#pragma once

#include <QString>

namespace vexa::ui {

// The shared values the options dialog reads and writes, held by their owners (the viewer, the
// converter and the conversion pass); the dialog works on them directly.
struct OptionValues {
    int& OptionsPage;  // 0 the font page, 1 the conversion-options page
    bool& PrintFlag;   // the print command asks for the print fonts; cleared by Cancel
    QString& KFontScreen;
    QString& JFontScreen;
    int& FontSizeScreen;  // points
    QString& KFontPrint;
    QString& JFontPrint;
    int& FontSizePrint;
    int& LargeCaseOption;     // -1 on, 0 off
    int& EnglishOption;       // -1 on, 0 off
    int& OldCharacterOption;  // 1 on, 0 off: a check box state
    int& ReadingGuessOption;  // -1 on, 0 off
};

}  // namespace vexa::ui
