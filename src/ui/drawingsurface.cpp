#include "drawingsurface.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "failure.h"
#include "qtext.h"
#include "twips.h"

namespace vexa::ui {

namespace {

constexpr std::size_t RESOLVED_FONTS_KEPT = 16;

}  // namespace

DrawingSurface::DrawingSurface(const platform::FontTable& fonts, QWidget* parent)
    : QWidget(parent), fontTable_(fonts) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    // Runs keep their place from the top left corner when the surface grows, so a resize paints
    // only the part it uncovers, not the whole view and the strips over it.
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::StrongFocus);
    // The platform default font until a font name is set.
    fontName_ = font().family();
    useFont(font());
}

void DrawingSurface::setFontName(const QString& name, platform::FontLanguage language) {
    // A pass switches to the Korean font and back for every Korean run: the fonts it has
    // resolved are kept, since the font table does not change while the program runs.
    const double points = font_.pointSizeF();
    for (const ResolvedFont& resolved : resolvedFonts_) {
        if (resolved.name == name && resolved.language == language && resolved.points == points) {
            useFont(resolved.font);
            fontName_ = name;
            return;
        }
    }
    const QFont font = fontTable_.font(name, points, language);
    if (resolvedFonts_.size() >= RESOLVED_FONTS_KEPT) {
        resolvedFonts_.clear();
    }
    resolvedFonts_.push_back({name, language, points, font});
    useFont(font);
    fontName_ = name;
}

void DrawingSurface::setFontSize(double points) {
    if (!(points > 0)) {
        throw Failure(FAILURE_INVALID_PROPERTY_VALUE);
    }
    if (platform::FontTable::hasFixedSize(fontName_)) {
        return;
    }
    QFont sized = font_;
    sized.setPointSizeF(points);
    useFont(sized);
}

void DrawingSurface::setRunFontNames(const QString& korean, const QString& japanese) {
    koreanFontName_ = korean;
    japaneseFontName_ = japanese;
    runFonts_.reset();
}

int DrawingSurface::textWidth(const QString& text) const {
    return platform::toTwips(fonts_[currentFont_].widths.advance(text));
}

int DrawingSurface::textHeight(const QString&) const {
    return measured(currentFont_).heightTwips;
}

void DrawingSurface::DrawRunText(const QString& text) {
    Run run;
    std::copy(text.begin(), text.end(), text_.append(text.size(), run.text));
    recordRun(run, ascentTwips(currentFont_));
}

void DrawingSurface::recordRun(Run run, int baseline) {
    const int width = platform::toTwips(fonts_[currentFont_].widths.advance(text_.view(run.text)));
    // Reading the stored geometry costs more than measuring a run: it is read only when the run
    // may end beyond the width the surface had when it was last read, or when the surface has
    // been resized since (a pass starts on a cleared surface, so a page always reads it anew).
    if (currentX_ + width > knownWidth_ || QWidget::width() != knownPixelWidth_) {
        platform::TwipsRect geometry = platform::twipsGeometry(this);
        if (geometry.width < currentX_ + width) {
            geometry.width = currentX_ + width;
            platform::setTwipsGeometry(this, geometry);
        }
        knownWidth_ = geometry.width;
        knownPixelWidth_ = QWidget::width();
    }
    run.x = currentX_;
    run.y = currentY_;
    run.width = width;
    run.baseline = baseline;
    run.font = currentFont_;
    runs_.push_back(run);
    const int above = ascentTwips(run.font) - baseline;
    reachAbove_ = std::max(reachAbove_, above);
    reachBelow_ = std::max(reachBelow_, measured(run.font).heightTwips - above);
    currentX_ += width;
    // Runs drawn outside the view are painted when they are scrolled into it.
    if (!isVisible() || parentWidget() == nullptr) {
        return;
    }
    const QRect area =
        shownArea_.value_or(parentWidget()->rect()).translated(mapFromParent(QPoint(0, 0)));
    // Most runs of a long page lie wholly below the view: a pixel's margin is enough to tell
    // them without converting the run's rectangle.
    if (run.y - above > (area.bottom() + 2) * platform::twipsPerPixel()) {
        return;
    }
    const QRect pixels = platform::toPixels(
        platform::TwipsRect{run.x, run.y - above, run.width, measured(run.font).heightTwips});
    const QRect shown = pixels.intersected(area);
    if (!shown.isEmpty()) {
        update(shown);
    }
}

void DrawingSurface::drawRun(const std::u32string& text, engine::RunFont font) {
    // The text is converted straight into the store, where the run keeps it.
    Run run;
    platform::writeUtf16(text, text_.append(platform::utf16Length(text), run.text));
    if (font == engine::RunFont::Korean) {
        const int baseline = ascentTwips(currentFont_);
        // The switch resolves the same two fonts for every Korean run of a pass: after the
        // first one it is a change of index.
        const double points = font_.pointSizeF();
        if (runFonts_ && runFonts_->points == points) {
            currentFont_ = runFonts_->korean;
            recordRun(run, baseline);
            currentFont_ = runFonts_->japanese;
            if (!restingOnRunFont_) {
                font_ = runFonts_->japaneseFont;
                fontName_ = japaneseFontName_;
                restingOnRunFont_ = true;
            }
            return;
        }
        setFontName(koreanFontName_, platform::FontLanguage::Korean);
        const std::uint16_t korean = currentFont_;
        recordRun(run, baseline);
        setFontName(japaneseFontName_, platform::FontLanguage::Japanese);
        runFonts_ = RunFonts{points, korean, currentFont_, font_};
        restingOnRunFont_ = true;
    } else {
        recordRun(run, ascentTwips(currentFont_));
    }
}

int DrawingSurface::ascentTwips(std::uint16_t font) const {
    return platform::toTwips(measured(font).ascentPixels);
}

void DrawingSurface::endLine() {
    currentX_ = 0;
    currentY_ += measured(currentFont_).heightTwips;
}

void DrawingSurface::clear() {
    runs_.clear();
    runs_.shrink_to_fit();
    text_.clear();
    const QFont current = font_;
    fonts_.clear();
    runFonts_.reset();
    useFont(current);
    reachAbove_ = 0;
    reachBelow_ = 0;
    knownWidth_ = 0;
    currentX_ = 0;
    currentY_ = 0;
    update();
}

QString DrawingSurface::runText(const Run& run) const {
    return text_.text(run.text);
}

void DrawingSurface::useFont(const QFont& font) {
    // Without kerning a run's width is the sum of its characters' widths, and it is drawn
    // exactly as wide as it was measured.
    font_ = font;
    font_.setKerning(false);
    currentFont_ = fontIndex(font_);
    restingOnRunFont_ = false;
}

std::uint16_t DrawingSurface::fontIndex(const QFont& font) {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i].font == font) {
            return static_cast<std::uint16_t>(i);
        }
    }
    if (fonts_.size() > UINT16_MAX) {
        throw Failure(FAILURE_INTERNAL);
    }
    fonts_.push_back({font, 0, 0, false, WidthCache(font)});
    return static_cast<std::uint16_t>(fonts_.size() - 1);
}

const DrawingSurface::UsedFont& DrawingSurface::measured(std::uint16_t index) const {
    // Metrics load the font's files: start-up tries several fonts it may never draw with.
    const UsedFont& used = fonts_[index];
    if (!used.measured) {
        const QFontMetricsF metrics(used.font);
        used.ascentPixels = metrics.ascent();
        used.heightTwips = platform::toTwips(metrics.height());
        used.measured = true;
    }
    return used;
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
    const QRect exposed = event->rect();
    const double twipsPerPixel = platform::twipsPerPixel();
    const double top = exposed.top() * twipsPerPixel;
    const double bottom = (exposed.bottom() + 1) * twipsPerPixel;
    const double left = exposed.left() * twipsPerPixel;
    const double right = (exposed.right() + 1) * twipsPerPixel;

    // Runs lie in the order of their lines; binary search finds the first line that can reach
    // into the rectangle.
    auto run = std::lower_bound(runs_.begin(), runs_.end(), top - reachBelow_,
                                [](const Run& r, double y) { return r.y < y; });
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    int paintedFont = -1;
    for (; run != runs_.end() && run->y - reachAbove_ < bottom; ++run) {
        const UsedFont& used = measured(run->font);
        const double baseline = run->y + run->baseline;
        const double inkTop = baseline - used.ascentPixels * twipsPerPixel;
        if (inkTop + used.heightTwips <= top || inkTop >= bottom || run->x >= right ||
            run->x + run->width <= left) {
            continue;
        }
        if (run->font != paintedFont) {
            painter.setFont(used.font);
            paintedFont = run->font;
        }
        const QStringView stored = text_.view(run->text);
        const QString text = QString::fromRawData(stored.data(), stored.size());
        painter.drawText(QPointF(run->x / twipsPerPixel, baseline / twipsPerPixel), text);
    }
}

void DrawingSurface::keyPressEvent(QKeyEvent* event) {
    emit keyPressed(event->key(), event->modifiers());
    QWidget::keyPressEvent(event);
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit mousePressed(event->button(), event->modifiers(), platform::toTwips(at.x()),
                      platform::toTwips(at.y()));
    event->accept();
}

}  // namespace vexa::ui
