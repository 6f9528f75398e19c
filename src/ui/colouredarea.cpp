/*
 * Fills each exposed rectangle completely with the background colour, which is what allows Qt to
 * skip erasing the widget first.
 */
#include "colouredarea.h"

#include <QPaintEvent>
#include <QPainter>

namespace vexa::ui {

ColouredArea::ColouredArea(QColor background, QWidget* parent)
    : QWidget(parent), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColouredArea::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), background_);
}

}  // namespace vexa::ui
