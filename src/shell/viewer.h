#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "passhost.h"

namespace vexa::engine {
class Converter;
}
namespace vexa::pipeline {
class ConversionPass;
class MessageSink;
}  // namespace vexa::pipeline
namespace vexa::platform {
class FontTable;
class HelpViewer;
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

// The viewer: it owns the main window, the romanization engine, the conversion pass and the
// values the shell shares with them and the options dialog. It starts the program up and shuts
// it down, runs the window's commands, does the window's geometry (the start-up geometry of the
// strips, LayoutWindow with the page placement and scroll ranges), hosts the conversion pass
// (its output devices and progress display), and shows the two messages of last resort.
class Viewer : public QObject, public pipeline::PassHost {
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
    // The romanization engine with its dictionary and the options LargeCaseOption and
    // OldCharacterOption.
    engine::Converter& converter() { return *converter_; }
    // The page and the pass over it, with Busy, PrintFlag and EnglishOption.
    pipeline::ConversionPass& pass() { return *pass_; }

    // --- Shared values --------------------------------------------------------------------
    QString HelpFile;      // the help file the help commands open: working directory + "/vexa.hlp"
    QString SettingsPath;  // the settings file: working directory + "/vexa.ini"
    int LineHeight = 0;    // twips per line of the Japanese screen font; the unit of both bars
    int ViewHeight = 0;    // the area between the strips, less the vertical scroll bar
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

    // --- Start-up and shut-down -----------------------------------------------------------

    // Runs once before the window is first shown: the help and settings paths from the working
    // directory, the stored window placement, options and fonts (a font that is not installed
    // is replaced), the print font set, the hidden pop-up menu, printing disabled, the strips'
    // geometry, the data files and the letter tables, all under the busy pointer. Returns false
    // after the program was told to end: no usable Korean font, or the data files are missing.
    bool StartUp();

    // Sets KFontScreen to name when the drawing surface accepts it as its font.
    void TryKoreanFont(const QString& name);

    // The close handler: sets *cancel while Busy, and in every case writes the settings file
    // from the window's state and placement, the screen fonts and the options, then releases
    // the help file.
    void SaveSettings(bool* cancel);

    // The busy notice while Busy; otherwise SaveSettings, and the program ends at once.
    void ExitCommand();

    // --- Commands -------------------------------------------------------------------------

    // The busy notice while Busy. Otherwise clears the page, cuts the clipboard's text into
    // PageLines and converts them onto the surface; lays the window out and enables printing.
    // Text too long for a page is reported and leaves the page empty.
    void PasteCommand();

    // The busy notice while Busy. Otherwise erases the surface and PageLines, clears PageDrawn,
    // disables printing and lays the window out.
    void ClearCommand();

    // A tool bar button: 1 pastes, 2 clears; the keyboard focus then goes back to the page.
    void ToolbarButtonClick(int index);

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
    int prepareScreenPage(int lineCount) override;

    // --- Progress display -----------------------------------------------------------------

    // Label1 shows caption, sized to it.
    void showProgressCaption(const std::u32string& caption) override;
    void hideProgressCaption() override;
    // The bar for doneLines of lineCount lines, never past the box's right end. Paints only
    // when the bar's width in pixels changes.
    void drawProgressBar(int doneLines, int lineCount) override;
    // Repaints the status bar, which removes the progress bar.
    void repaintStatusBar() override;

    // --- The rest of the pass's host ------------------------------------------------------

    // The drawing surface; the printer is not available yet: failure 482.
    engine::TextDevice& outputDevice(bool printing) override;
    void preparePrinter() override;
    // One turn of the event loop: the window's events, commands included, run inside.
    void processEvents() override;
    void layoutWindow() override { LayoutWindow(); }
    void restoreNormalPointer() override;
    void showMessage(const std::u32string& text, int style, const std::u32string& title) override;
    void reportUnexpectedError(const std::u32string& place, int code) override {
        ReportUnexpectedError(place, code);
    }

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
    void bindCommands();
    void setPrintEnabled(bool enabled);
    void applyWindowSettings();
    void placePageSize();
    void placePage();
    void moveSurfaceTop(int value);
    void moveSurfaceLeft(int value);
    void requireLineHeight() const;

    std::unique_ptr<OwnedPlatform> owned_;
    std::unique_ptr<engine::Converter> converter_;
    std::unique_ptr<pipeline::ConversionPass> pass_;
    std::unique_ptr<platform::HelpViewer> help_;
    const platform::FontTable& fonts_;
    pipeline::MessageSink& messages_;
    platform::ProgramEnd& programEnd_;
    std::unique_ptr<ui::frmVexa> form_;
};

}  // namespace vexa::shell
