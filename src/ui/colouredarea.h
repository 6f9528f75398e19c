#pragma once

#include <QColor>
#include <QWidget>

namespace vexa::ui {

// A widget that paints its own background colour. The colour is not put in the palette, from
// which every child widget would inherit it: the scroll bars, buttons and fields on a white or
// grey area keep the desktop's colours for their grooves, thumbs and faces.
class ColouredArea : public QWidget {
    Q_OBJECT

public:
    ColouredArea(QColor background, QWidget* parent);

    QColor background() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
};

}  // namespace vexa::ui
