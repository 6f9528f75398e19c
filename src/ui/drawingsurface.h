#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "fonttable.h"
#include "textdevice.h"
#include "textstore.h"
#include "widthcache.h"

namespace vexa::ui {

// The page surface Picture1. It keeps what is drawn on it as a list of runs (position, font,
// text) and repaints only the runs that meet the exposed rectangle, so a page of many thousand
// lines costs memory in proportion to its text, not to its area. Positions, sizes and
// measurements are in twips. The Japanese font is the resting font: drawRun switches to the
// Korean font for one run and back, and draws it on the Japanese font's baseline so that the
// two scripts of a line stand on one base.
class DrawingSurface : public QWidget, public engine::TextDevice {
    Q_OBJECT

public:
    struct Run {
        int x = 0;  // twips from the surface's left edge
        int y = 0;  // twips from the surface's top edge: the top of the run's line
        int width = 0;
        int baseline = 0;        // twips below y: the resting font's baseline, shared by the line
        TextStore::Place text;   // where the text lies in the text store
        std::uint16_t font = 0;  // index into the fonts the surface has drawn with
    };

    DrawingSurface(const platform::FontTable& fonts, QWidget* parent);

    // The name last accepted, and the current size in points.
    const QString& fontName() const { return fontName_; }
    double fontSize() const { return font_.pointSizeF(); }

    // Raises FAILURE_INVALID_PROPERTY_VALUE and keeps the previous font when name is not
    // installed. The language
    // decides the glyph forms of characters the font lacks.
    void setFontName(const QString& name,
                     platform::FontLanguage language = platform::FontLanguage::Japanese);
    // Raises FAILURE_INVALID_PROPERTY_VALUE for a size that is not positive; "FixedSys" keeps
    // its one size.
    void setFontSize(double points);

    // The fonts drawRun draws Korean and plain runs in; read at every run.
    void setRunFontNames(const QString& korean, const QString& japanese);

    // Width and height of text in the current font, in twips.
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;

    int currentX() const { return currentX_; }
    int currentY() const { return currentY_; }

    // DrawRunText: draws text at the current position without a line end; the surface widens
    // to exactly x + width when it is narrower, and the position moves right by the width.
    void DrawRunText(const QString& text);

    // EmitRun's screen half for one run: the Korean font for a Korean run, then back to the
    // Japanese font.
    void drawRun(const std::u32string& text, engine::RunFont font) override;
    // A line end: the position moves to x = 0, one line of the current font further down.
    void endLine() override;

    // The part of the parent in which the page can be seen, in the parent's pixels; until it is
    // set, the parent's whole area. A run drawn outside it is painted when it is scrolled into
    // view, so that the strips and scroll bars over the page are not repainted run by run.
    void setShownArea(const QRect& parentPixels) { shownArea_ = parentPixels; }

    // Erases the image and sets the position to (0, 0).
    void clear();

    const std::vector<Run>& runs() const { return runs_; }
    QString runText(const Run& run) const;
    const QFont& runFont(const Run& run) const { return fonts_[run.font].font; }

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct UsedFont {
        QFont font;
        mutable double ascentPixels;  // valid once measured
        mutable int heightTwips;
        mutable bool measured;
        WidthCache widths;
    };

    // The font of index with its metrics.
    const UsedFont& measured(std::uint16_t index) const;

    void useFont(const QFont& font);
    std::uint16_t fontIndex(const QFont& font);
    // Adds run, whose text is in the store, to the list at the current position in the current
    // font: measures it, widens the surface to hold it, moves the position past it, and asks
    // for a repaint of what of it is in view.
    void recordRun(Run run, int baseline);
    int ascentTwips(std::uint16_t font) const;

    struct ResolvedFont {
        QString name;
        platform::FontLanguage language;
        double points;
        QFont font;
    };

    const platform::FontTable& fontTable_;
    std::vector<ResolvedFont> resolvedFonts_;
    QString fontName_;
    QFont font_;
    std::uint16_t currentFont_ = 0;
    QString koreanFontName_;
    QString japaneseFontName_;
    // What the switch of a Korean run resolved for the run fonts at runFontsPoints_: the two
    // surface fonts and the Japanese font it rests on afterwards. Forgotten when the names or
    // the surface fonts change; restingOnRunFont_ tells that font_ is still that resting font.
    struct RunFonts {
        double points = 0;
        std::uint16_t korean = 0;
        std::uint16_t japanese = 0;
        QFont japaneseFont;
    };
    std::optional<RunFonts> runFonts_;
    bool restingOnRunFont_ = false;
    int currentX_ = 0;
    int currentY_ = 0;

    std::vector<Run> runs_;
    TextStore text_;
    std::vector<UsedFont> fonts_;
    // How far a run's glyphs may reach above and below the top of its line, in twips.
    int reachAbove_ = 0;
    int reachBelow_ = 0;
    // The stored width when it was last read, in twips, and the width in pixels it had then.
    int knownWidth_ = 0;
    int knownPixelWidth_ = -1;
    std::optional<QRect> shownArea_;
};

}  // namespace vexa::ui
