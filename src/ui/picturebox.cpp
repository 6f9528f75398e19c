#include "picturebox.h"

#include <QMouseEvent>
#include <QPainter>

namespace vexa::ui {

void LineControl::setX1(int x) {
    ends_.setP1({x, ends_.y1()});
    changed();
}
void LineControl::setY1(int y) {
    ends_.setP1({ends_.x1(), y});
    changed();
}
void LineControl::setX2(int x) {
    ends_.setP2({x, ends_.y2()});
    changed();
}
void LineControl::setY2(int y) {
    ends_.setP2({ends_.x2(), y});
    changed();
}
void LineControl::changed() {
    owner_.update();
}

void ShapeControl::setLeft(int left) {
    rect_.left = left;
    changed();
}
void ShapeControl::setTop(int top) {
    rect_.top = top;
    changed();
}
void ShapeControl::setWidth(int width) {
    rect_.width = width;
    changed();
}
void ShapeControl::setHeight(int height) {
    rect_.height = height;
    changed();
}
void ShapeControl::changed() {
    owner_.update();
}

PictureBox::PictureBox(QColor background, QWidget* parent) : QWidget(parent) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
}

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

void PictureBox::paintEvent(QPaintEvent*) {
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
    QWidget::mouseReleaseEvent(event);
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit focusReceived();
}

}  // namespace vexa::ui
