#pragma once

#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "frmoption.h"

namespace vexa::test {

// Acts on every options dialog that a command shows while the object lives: the exec that
// shows it blocks the test. act runs once the dialog is visible and should close it; when it
// leaves it open, the close box closes it.
class DialogDriver {
public:
    explicit DialogDriver(std::function<void(ui::frmOption&)> act = {}) : act_(std::move(act)) {
        poll_.setInterval(1);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<ui::frmOption*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            captions << dialog->windowTitle();
            if (act_) {
                act_(*dialog);
            }
            if (dialog->isVisible()) {
                dialog->close();
            }
        });
        poll_.start();
    }

    // The captions of the dialogs shown, in order.
    QStringList captions;

private:
    std::function<void(ui::frmOption&)> act_;
    QTimer poll_;
};

// Closes every pop-up menu shown while the object lives, after noting where it opened and
// running act on it (which may choose an item).
class PopupDriver {
public:
    explicit PopupDriver(std::function<void(QMenu&)> act = {}) : act_(std::move(act)) {
        poll_.setInterval(1);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible()) {
                return;
            }
            shown.push_back(menu);
            positions.push_back(menu->pos());
            if (act_) {
                act_(*menu);
            }
            if (menu->isVisible()) {
                menu->close();
            }
        });
        poll_.start();
    }

    std::vector<QMenu*> shown;      // the menus shown, in order
    std::vector<QPoint> positions;  // their top left corners on the screen

private:
    std::function<void(QMenu&)> act_;
    QTimer poll_;
};

}  // namespace vexa::test
