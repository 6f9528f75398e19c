#include "picturebox.h"

#include <QMouseEvent>
#include <QPainter>

namespace vexa::ui {

// A setter that leaves the value as it was repaints nothing: the layout sets every line and the
// shape on each run, once per screenful during a pass, mostly to the values they already have.
void LineControl::setX1(int x) {
    setEnds({{x, ends_.y1()}, ends_.p2()});
}
void LineControl::setY1(int y) {
    setEnds({{ends_.x1(), y}, ends_.p2()});
}
void LineControl::setX2(int x) {
    setEnds({ends_.p1(), {x, ends_.y2()}});
}
void LineControl::setY2(int y) {
    setEnds({ends_.p1(), {ends_.x2(), y}});
}
void LineControl::setEnds(QLine ends) {
    if (ends != ends_) {
        ends_ = ends;
        owner_.update();
    }
}

void ShapeControl::setLeft(int left) {
    setRect({left, rect_.top, rect_.width, rect_.height});
}
void ShapeControl::setTop(int top) {
    setRect({rect_.left, top, rect_.width, rect_.height});
}
void ShapeControl::setWidth(int width) {
    setRect({rect_.left, rect_.top, width, rect_.height});
}
void ShapeControl::setHeight(int height) {
    setRect({rect_.left, rect_.top, rect_.width, height});
}
void ShapeControl::setRect(const platform::TwipsRect& rect) {
    if (!(rect == rect_)) {
        rect_ = rect;
        owner_.update();
    }
}

PictureBox::PictureBox(QColor background, QWidget* parent) : ColouredArea(background, parent) {}

PictureBox::~PictureBox() = default;

LineControl* PictureBox::addLine(QLine ends, QColor color) {
    lines_.push_back(std::make_unique<LineControl>(*this, ends, color));
    update();
    return lines_.back().get();
}

ShapeControl* PictureBox::addShape(const platform::TwipsRect& rect) {
    shapes_.push_back(std::make_unique<ShapeControl>(*this, rect));
    update();
    return shapes_.back().get();
}

bool PictureBox::setFilledBox(const QRect& pixels, QColor color) {
    if (filledBox_ == pixels && filledColor_ == color) {
        return false;
    }
    const QRect previous = filledBox_.value_or(QRect());
    const bool recoloured = filledColor_ != color;
    filledBox_ = pixels;
    filledColor_ = color;
    if (recoloured) {
        update(previous.united(pixels));
        return true;
    }
    // A growing bar repaints only the strip it grew by.
    update(QRegion(previous.united(pixels)).subtracted(QRegion(previous.intersected(pixels))));
    return true;
}

void PictureBox::clearFilledBox() {
    if (filledBox_) {
        update(*filledBox_);
        filledBox_.reset();
    }
}

void PictureBox::paintEvent(QPaintEvent* event) {
    ColouredArea::paintEvent(event);
    QPainter painter(this);
    for (const auto& shape : shapes_) {
        const QRect pixels = platform::toPixels(shape->geometry());
        painter.fillRect(pixels, palette().color(QPalette::Button));
    }
    for (const auto& line : lines_) {
        painter.setPen(QPen(line->color(), 0));
        painter.drawLine(platform::toPixels(line->ends().p1()),
                         platform::toPixels(line->ends().p2()));
    }
    if (filledBox_) {
        painter.fillRect(*filledBox_, filledColor_);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // A press on a strip never reaches the window's background.
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    ColouredArea::mouseReleaseEvent(event);
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    ColouredArea::focusInEvent(event);
    emit focusReceived();
}

}  // namespace vexa::ui
