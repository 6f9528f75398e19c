#pragma once

#include <QColor>
#include <QLine>
#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "colouredarea.h"
#include "twips.h"

namespace vexa::ui {

class PictureBox;

// A line drawn by its container from two end points in the container's twips.
class LineControl {
public:
    LineControl(PictureBox& owner, QLine ends, QColor color)
        : owner_(owner), ends_(ends), color_(color) {}

    int x1() const { return ends_.x1(); }
    int y1() const { return ends_.y1(); }
    int x2() const { return ends_.x2(); }
    int y2() const { return ends_.y2(); }
    QLine ends() const { return ends_; }
    QColor color() const { return color_; }

    // Each setter moves one coordinate and has the container repaint when the line moved.
    void setX1(int x);
    void setY1(int y);
    void setX2(int x);
    void setY2(int y);

private:
    void setEnds(QLine ends);

    PictureBox& owner_;
    QLine ends_;
    QColor color_;
};

// A rectangle shape drawn by its container, in the container's twips.
class ShapeControl {
public:
    ShapeControl(PictureBox& owner, const platform::TwipsRect& rect) : owner_(owner), rect_(rect) {}

    const platform::TwipsRect& geometry() const { return rect_; }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);

private:
    void setRect(const platform::TwipsRect& rect);

    PictureBox& owner_;
    platform::TwipsRect rect_;
};

// A picture box used as a strip of the window: a background colour, the lines and shapes it
// draws, and at most one filled box painted into it during a pass (the progress bar). The
// filled box lives until it is cleared; the strip repaints it after an expose.
class PictureBox : public ColouredArea {
    Q_OBJECT

public:
    PictureBox(QColor background, QWidget* parent);
    ~PictureBox() override;

    LineControl* addLine(QLine ends, QColor color);
    ShapeControl* addShape(const platform::TwipsRect& rect);

    // The filled box in pixels; only the pixels that change are repainted. Returns whether the
    // box changed.
    bool setFilledBox(const QRect& pixels, QColor color);
    void clearFilledBox();
    std::optional<QRect> filledBox() const { return filledBox_; }

signals:
    void clicked();
    void focusReceived();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::vector<std::unique_ptr<LineControl>> lines_;
    std::vector<std::unique_ptr<ShapeControl>> shapes_;
    std::optional<QRect> filledBox_;
    QColor filledColor_;
};

}  // namespace vexa::ui
