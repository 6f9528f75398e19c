#include "messagebox.h"

#include <QMessageBox>
#include <QString>

namespace vexa::platform {

namespace {

QMessageBox::Icon iconOfStyle(int style) {
    switch (style & 0x70) {
        case pipeline::MESSAGE_CRITICAL:
            return QMessageBox::Critical;
        case pipeline::MESSAGE_EXCLAMATION:
            return QMessageBox::Warning;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

void MessageBox::showMessage(const std::u32string& text, int style, const std::u32string& title) {
    // Messages join their lines with CR LF; a Qt label breaks at LF alone.
    const QString shown =
        QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).replace("\r\n", "\n");
    QMessageBox box(iconOfStyle(style),
                    QString::fromUcs4(title.data(), static_cast<qsizetype>(title.size())), shown,
                    QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace vexa::platform
