#pragma once

#include <QString>

namespace vexa::shell {

// The values the viewer's operations share with each other and with the options dialog, apart
// from those of the engine and the pass. The viewer owns them; the layout, the screen side of
// the pass, start-up and the commands read and write them through it.
struct ViewerValues {
    QString HelpFile;      // the help file, released at the close: working directory + "/vexa.hlp"
    QString SettingsPath;  // the settings file: working directory + "/vexa.ini"
    QString ReadingModelPath;  // the reading model: working directory + "/reading.dat"
    int LineHeight = 0;        // twips per line of the Japanese screen font; the unit of both bars
    int ViewHeight = 0;        // the area between the strips, less the vertical scroll bar
    int ViewWidth = 0;
    bool PageDrawn = false;  // the surface holds a page
    bool Loading = false;    // start-up has not yet applied the settings: no layout
    int BarLeft = 0;         // the full progress bar inside the progress box
    int BarTop = 0;
    int BarBottom = 0;
    int BarWidth = 0;

    int OptionsPage = 0;  // the options dialog's page: 0 fonts, 1 conversion options

    QString KFontScreen;
    QString JFontScreen;
    int FontSizeScreen = 0;
    QString KFontPrint;
    QString JFontPrint;
    int FontSizePrint = 0;  // the print set: a copy of the screen set at start, never stored
};

}  // namespace vexa::shell
