#pragma once

#include <cstdint>

#include "pagegeometry.h"

namespace vexa::ui {
class frmVexa;
}

namespace vexa::shell {

class Notices;
struct ViewerValues;

// The fixed geometry of the strips, in twips.
inline constexpr int SCROLLBAR_THICKNESS = 270;  // height of HScroll1, width of VScroll1
inline constexpr int STATUS_GAP = 50;            // from the scroll bar to the boxes, and below
inline constexpr double CAPTION_LINE_FACTOR = 1.2;
inline constexpr double CAPTION_UNIT_DIVISOR = 12;
inline constexpr int MINIMUM_SIZE_FACTOR = 3;
inline constexpr int BAR_INSET = 15;   // the progress bar inside its box, each side
inline constexpr int BAR_INSETS = 30;  // both sides together
inline constexpr int BOTTOM_LINE_INSET = 10;

// The main window's geometry: the strips at start-up, and on every resize the view, the scroll
// bars, the page's size and place and the progress bar's rectangle. The page follows the
// scroll bars from construction on. The page's geometry is Picture1's page(), in twips of the
// client area; the surface widget itself covers the view.
class WindowLayout {
public:
    WindowLayout(ui::frmVexa& form, ViewerValues& values, Notices& notices);

    // The fixed geometry of the tool bar and the status bar (start-up), computed from the
    // fonts in use: scroll bar thickness, the two sunken boxes sized for the progress caption,
    // Label2 sized to its text with the buttons after it moved by its growth. Hides Label1.
    void SetUpStripGeometry();

    // Fits the frame to the window's size: the minimum size, the strips' lines, ViewHeight and
    // ViewWidth, the scroll bars, Shape1, the page's size, place and scroll ranges, and the
    // progress bar rectangle (BarLeft, BarTop, BarBottom, BarWidth). Reads PageDrawn and
    // LineHeight. Does nothing while Loading is set or the window is minimised. Any failure is
    // reported as "Resize" and ends the program.
    void LayoutWindow();

    // Raises FAILURE_DIVISION_BY_ZERO when LineHeight is not a usable unit of the scroll ranges.
    void requireLineHeight() const;

    // Raises FAILURE_TEXT_TOO_LONG when a page of pageHeight twips could not be scrolled to its
    // last line in steps of LineHeight.
    void requireReachablePage(std::int64_t pageHeight) const;

private:
    void bindScrollBars();
    void placePageSize();
    void placePage();
    void moveSurfaceTop(int value);
    void moveSurfaceLeft(int value);

    ui::frmVexa& form_;
    ViewerValues& values_;
    Notices& notices_;
};

}  // namespace vexa::shell
