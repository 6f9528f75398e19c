#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

namespace vexa::pipeline {
class MessageSink;
}
namespace vexa::platform {
class FontTable;
class ProgramEnd;
}  // namespace vexa::platform
namespace vexa::ui {
class frmVexa;
}

namespace vexa::shell {

// The distance of the page from the top and left edges of the view when it is not scrolled.
inline constexpr int PAGE_MARGIN = 100;

// The fixed geometry of the strips, in twips.
inline constexpr int SCROLLBAR_THICKNESS = 270;  // height of HScroll1, width of VScroll1
inline constexpr int STATUS_GAP = 50;            // from the scroll bar to the boxes, and below
inline constexpr double CAPTION_LINE_FACTOR = 1.2;
inline constexpr double CAPTION_UNIT_DIVISOR = 12;
inline constexpr int MINIMUM_SIZE_FACTOR = 3;
inline constexpr int BAR_INSET = 15;   // the progress bar inside its box, each side
inline constexpr int BAR_INSETS = 30;  // both sides together
inline constexpr int BOTTOM_LINE_INSET = 10;

// The progress bar's colour: RGB value 1.
inline constexpr int PROGRESS_RED = 1;

// The viewer: it owns the main window and the values the shell shares with the window, the
// conversion pass and the options dialog, and it does the window's geometry: the start-up
// geometry of the strips, LayoutWindow with the page placement and scroll ranges, the progress
// display a pass drives, and the two messages of last resort.
class Viewer : public QObject {
    Q_OBJECT

public:
    // The real platform: the installed fonts, message boxes, and ending the process.
    Viewer();
    // A given platform; tests record messages and the end of the program.
    Viewer(const platform::FontTable& fonts, pipeline::MessageSink& messages,
           platform::ProgramEnd& programEnd);
    ~Viewer() override;

    ui::frmVexa& form() { return *form_; }
    const platform::FontTable& fonts() const { return fonts_; }
    pipeline::MessageSink& messages() { return messages_; }
    platform::ProgramEnd& programEnd() { return programEnd_; }

    // --- Shared values --------------------------------------------------------------------
    int LineHeight = 0;  // twips per line of the Japanese screen font; the unit of both bars
    int ViewHeight = 0;  // the area between the strips, less the vertical scroll bar
    int ViewWidth = 0;
    bool PageDrawn = false;  // the surface holds a page
    bool Loading = false;    // start-up has not yet applied the settings: no layout
    int BarLeft = 0;         // the full progress bar inside the progress box
    int BarTop = 0;
    int BarBottom = 0;
    int BarWidth = 0;

    QString KFontScreen;
    QString JFontScreen;
    int FontSizeScreen = 0;
    QString KFontPrint;
    QString JFontPrint;
    int FontSizePrint = 0;

    // TEMPORARY: the conversion pass owns Busy and PrintFlag; until the viewer owns the pass,
    // these stand in for them. Replace every use with the pass's members.
    bool Busy = false;
    bool PrintFlag = false;

    // --- Geometry -------------------------------------------------------------------------

    // The fixed geometry of the tool bar and the status bar (start-up), computed from the
    // fonts in use: scroll bar thickness, the two sunken boxes sized for the progress caption,
    // Label2 sized to its text with the buttons after it moved by its growth. Hides Label1.
    void SetUpStripGeometry();

    // Fits the frame to the window's size: the minimum size, the strips' lines, ViewHeight and
    // ViewWidth, the scroll bars, Shape1, the page's size, place and scroll ranges, and the
    // progress bar rectangle. Does nothing while Loading is set or the window is minimised.
    // Any failure is reported as "Resize" and ends the program.
    void LayoutWindow();

    // Screen pass: sets the surface to the Japanese screen font and size and the run fonts to
    // the screen set, measures LineHeight from "私", makes the surface LineHeight × lineCount
    // high when it is lower, sets PageDrawn. Returns the whole lines per view height.
    int prepareScreenPage(int lineCount);

    // --- Progress display -----------------------------------------------------------------

    // Label1 shows caption, sized to it.
    void showProgressCaption(const std::u32string& caption);
    void hideProgressCaption();
    // The bar for doneLines of lineCount lines, never past the box's right end. Paints only
    // when the bar's width in pixels changes.
    void drawProgressBar(int doneLines, int lineCount);
    // Repaints the status bar, which removes the progress bar.
    void repaintStatusBar();

    // --- Messages -------------------------------------------------------------------------

    // Reads PrintFlag; tells the user that a pass is running.
    void ShowBusyNotice();
    // Shows the place and the failure code and ends the program. Returns only when the
    // program end under test returns.
    void ReportUnexpectedError(const std::u32string& place, int code);

private:
    struct OwnedPlatform;
    explicit Viewer(std::unique_ptr<OwnedPlatform> owned);

    void bindScrollBars();
    void placePageSize();
    void placePage();
    void moveSurfaceTop(int value);
    void moveSurfaceLeft(int value);
    void requireLineHeight() const;

    std::unique_ptr<OwnedPlatform> owned_;
    const platform::FontTable& fonts_;
    pipeline::MessageSink& messages_;
    platform::ProgramEnd& programEnd_;
    std::unique_ptr<ui::frmVexa> form_;
};

// The code of the failure being handled: a Failure's own, 7 for memory, 51 for anything else.
int currentFailureCode();

}  // namespace vexa::shell
