#include "viewer.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <exception>

#include "conversionpass.h"
#include "converter.h"
#include "drawingsurface.h"
#include "failure.h"
#include "fonttable.h"
#include "frmvexa.h"
#include "helpviewer.h"
#include "messagebox.h"
#include "messagesink.h"
#include "picturebox.h"
#include "programend.h"
#include "twips.h"
#include "windowstate.h"

namespace vexa::shell {

namespace {

constexpr int UNEXPECTED_ERROR_EXIT_CODE = 1;

int rounded(double twips) {
    return static_cast<int>(std::lround(twips));
}

// The standard number-to-text form: a non-negative number gets one leading blank.
std::u32string numberText(int number) {
    const std::string digits = std::to_string(number);
    std::u32string text = number >= 0 ? U" " : U"";
    text.append(digits.begin(), digits.end());
    return text;
}

}  // namespace

struct Viewer::OwnedPlatform {
    platform::FontTable fonts;
    platform::MessageBox messages;
    platform::ImmediateProgramEnd programEnd;
};

Viewer::Viewer() : Viewer(std::make_unique<OwnedPlatform>()) {}

Viewer::Viewer(std::unique_ptr<OwnedPlatform> owned)
    : owned_(std::move(owned)),
      converter_(std::make_unique<engine::Converter>()),
      pass_(std::make_unique<pipeline::ConversionPass>(*converter_, *this)),
      help_(std::make_unique<platform::HelpViewer>()),
      fonts_(owned_->fonts),
      messages_(owned_->messages),
      programEnd_(owned_->programEnd),
      form_(std::make_unique<ui::frmVexa>(fonts_)) {
    owned_->messages.setParent(form_.get());
    bindScrollBars();
    bindCommands();
}

Viewer::Viewer(const platform::FontTable& fonts, pipeline::MessageSink& messages,
               platform::ProgramEnd& programEnd)
    : converter_(std::make_unique<engine::Converter>()),
      pass_(std::make_unique<pipeline::ConversionPass>(*converter_, *this)),
      help_(std::make_unique<platform::HelpViewer>()),
      fonts_(fonts),
      messages_(messages),
      programEnd_(programEnd),
      form_(std::make_unique<ui::frmVexa>(fonts_)) {
    bindScrollBars();
    bindCommands();
}

Viewer::~Viewer() = default;

void Viewer::bindScrollBars() {
    ui::frmVexa& f = *form_;
    connect(f.VScroll1, &QScrollBar::valueChanged, this, &Viewer::moveSurfaceTop);
    connect(f.VScroll1, &QScrollBar::sliderMoved, this, &Viewer::moveSurfaceTop);
    connect(f.HScroll1, &QScrollBar::valueChanged, this, &Viewer::moveSurfaceLeft);
    connect(f.HScroll1, &QScrollBar::sliderMoved, this, &Viewer::moveSurfaceLeft);
    connect(&f, &ui::frmVexa::resized, this, &Viewer::LayoutWindow);
}

void Viewer::SetUpStripGeometry() {
    ui::frmVexa& f = *form_;
    platform::setTwipsHeight(f.HScroll1, SCROLLBAR_THICKNESS);
    platform::setTwipsWidth(f.VScroll1, SCROLLBAR_THICKNESS);

    f.Shape1->setHeight(platform::twipsGeometry(f.HScroll1).height);
    f.Shape1->setWidth(platform::twipsGeometry(f.VScroll1).width);

    int y = platform::twipsGeometry(f.HScroll1).height;
    f.Line3->setY1(y);
    f.Line3->setY2(y);

    y += STATUS_GAP;
    for (ui::LineControl* line : {f.Line4, f.Line6, f.Line8, f.Line10}) {
        line->setY1(y);
    }
    for (ui::LineControl* line : {f.Line5, f.Line9}) {
        line->setY1(y);
        line->setY2(y);
    }

    f.Label1->hide();

    const QFontMetricsF status(f.Picture4->font());
    const double twipsPerPixel = platform::twipsPerPixel();
    const double h = status.height() * twipsPerPixel * CAPTION_LINE_FACTOR;
    const double u = h / CAPTION_UNIT_DIVISOR;
    const double w =
        status.horizontalAdvance(QString::fromUtf8("変換進行状況")) * twipsPerPixel + 4 * u;

    platform::setTwipsTop(f.Label1, rounded(f.Line8->y1() + u));
    platform::setTwipsLeft(f.Label1, rounded(f.Line8->x1() + 2 * u));

    const int y2 = rounded(h + f.Line8->y1());
    for (ui::LineControl* line : {f.Line4, f.Line6, f.Line8, f.Line10}) {
        line->setY2(y2);
    }
    for (ui::LineControl* line : {f.Line7, f.Line11}) {
        line->setY1(y2 - BOTTOM_LINE_INSET);
        line->setY2(y2 - BOTTOM_LINE_INSET);
    }

    const int d = rounded(w - (f.Line9->x2() - f.Line9->x1()));
    for (ui::LineControl* line : {f.Line4, f.Line10}) {
        line->setX1(line->x1() + d);
        line->setX2(line->x2() + d);
    }
    for (ui::LineControl* line : {f.Line5, f.Line7}) {
        line->setX1(line->x1() + d);
    }
    for (ui::LineControl* line : {f.Line9, f.Line11}) {
        line->setX2(line->x2() + d);
    }

    platform::setTwipsHeight(f.Picture4, f.Line8->y2() + STATUS_GAP);
    f.dockStrips();

    const int w0 = platform::twipsGeometry(f.Label2).width;
    ui::frmVexa::autoSize(f.Label2);
    const platform::TwipsRect label2 = platform::twipsGeometry(f.Label2);
    platform::setTwipsTop(f.Label2,
                          (platform::twipsGeometry(f.Picture3).height - label2.height) / 2);
    const int d2 = label2.width - w0;
    for (QPushButton* button : {f.Command1[3], f.Command1[4]}) {
        platform::setTwipsLeft(button, platform::twipsGeometry(button).left + d2);
    }
}

void Viewer::LayoutWindow() {
    ui::frmVexa& f = *form_;
    if (f.windowStateNumber() == platform::WINDOW_MINIMIZED || Loading) {
        return;
    }
    try {
        const int toolBarHeight = platform::twipsGeometry(f.Picture3).height;
        const int statusBarHeight = platform::twipsGeometry(f.Picture4).height;
        const platform::TwipsRect outer = f.outerGeometry();
        const int minimumHeight = (toolBarHeight + statusBarHeight) * MINIMUM_SIZE_FACTOR;
        // The size is corrected once this resize has been handled: the window's own layout
        // does not follow a resize made inside its resize event. The new size raises a new
        // resize event, which lays the window out.
        if (outer.height < minimumHeight) {
            QMetaObject::invokeMethod(
                &f, [&f, minimumHeight] { f.setOuterHeight(minimumHeight); }, Qt::QueuedConnection);
            return;
        }
        const int minimumWidth = f.Line9->x2() * MINIMUM_SIZE_FACTOR;
        if (outer.width < minimumWidth) {
            QMetaObject::invokeMethod(
                &f, [&f, minimumWidth] { f.setOuterWidth(minimumWidth); }, Qt::QueuedConnection);
            return;
        }

        const int innerWidth = f.innerWidth();
        for (ui::LineControl* line : {f.Line1, f.Line2, f.Line3}) {
            line->setX2(innerWidth);
        }
        ViewHeight = f.innerHeight() - toolBarHeight - statusBarHeight;
        ViewWidth = innerWidth - platform::twipsGeometry(f.VScroll1).width;

        f.Picture1->setShownArea(
            platform::toPixels(platform::TwipsRect{0, toolBarHeight, ViewWidth, ViewHeight}));
        placePageSize();

        platform::TwipsRect vertical = platform::twipsGeometry(f.VScroll1);
        vertical.height = ViewHeight;
        vertical.left = ViewWidth;
        vertical.top = toolBarHeight;
        platform::setTwipsGeometry(f.VScroll1, vertical);
        platform::setTwipsWidth(f.HScroll1, ViewWidth);
        f.Shape1->setLeft(ViewWidth);

        placePage();

        f.Line5->setX2(ViewWidth);
        f.Line6->setX1(ViewWidth);
        f.Line6->setX2(ViewWidth);
        f.Line7->setX2(ViewWidth);

        BarTop = f.Line4->y1() + BAR_INSET;
        BarLeft = f.Line4->x1() + BAR_INSET;
        BarBottom = f.Line7->y1() - BAR_INSET;
        BarWidth = (f.Line7->x2() - f.Line7->x1()) - BAR_INSETS;
    } catch (...) {
        ReportUnexpectedError(U"Resize", currentFailureCode());
    }
}

void Viewer::placePageSize() {
    if (!PageDrawn) {
        platform::TwipsRect page = platform::twipsGeometry(form_->Picture1);
        page.height = ViewHeight - 2 * PAGE_MARGIN;
        page.width = ViewWidth - 2 * PAGE_MARGIN;
        platform::setTwipsGeometry(form_->Picture1, page);
    }
}

void Viewer::placePage() {
    ui::frmVexa& f = *form_;
    const platform::TwipsRect page = platform::twipsGeometry(f.Picture1);
    const int contentHeight = page.height + 2 * PAGE_MARGIN;
    const int contentWidth = page.width + 2 * PAGE_MARGIN;
    const int toolBarHeight = platform::twipsGeometry(f.Picture3).height;

    if (ViewHeight < contentHeight) {
        requireLineHeight();
        f.VScroll1->setMaximum((contentHeight - ViewHeight) / LineHeight + 1);
        f.VScroll1->setPageStep(ViewHeight / LineHeight);
        f.VScroll1->setSingleStep(2);
        platform::setTwipsTop(f.Picture1,
                              toolBarHeight + PAGE_MARGIN - f.VScroll1->value() * LineHeight);
    } else {
        f.VScroll1->setMaximum(f.VScroll1->minimum());
        platform::setTwipsTop(f.Picture1, toolBarHeight + PAGE_MARGIN);
        f.VScroll1->setValue(f.VScroll1->minimum());
    }

    if (ViewWidth < contentWidth) {
        requireLineHeight();
        f.HScroll1->setMaximum((contentWidth - ViewWidth) / LineHeight + 1);
        f.HScroll1->setPageStep(ViewWidth / LineHeight);
        f.HScroll1->setSingleStep(1);
        platform::setTwipsLeft(f.Picture1, PAGE_MARGIN - f.HScroll1->value() * LineHeight);
    } else {
        f.HScroll1->setMaximum(f.HScroll1->minimum());
        platform::setTwipsLeft(f.Picture1, PAGE_MARGIN);
        f.HScroll1->setValue(f.HScroll1->minimum());
    }
}

void Viewer::requireLineHeight() const {
    if (LineHeight <= 0) {
        throw Failure(FAILURE_DIVISION_BY_ZERO);
    }
}

void Viewer::moveSurfaceTop(int value) {
    const int toolBarHeight = platform::twipsGeometry(form_->Picture3).height;
    platform::setTwipsTop(form_->Picture1, toolBarHeight + PAGE_MARGIN - value * LineHeight);
}

void Viewer::moveSurfaceLeft(int value) {
    platform::setTwipsLeft(form_->Picture1, PAGE_MARGIN - value * LineHeight);
}

int Viewer::prepareScreenPage(int lineCount) {
    ui::DrawingSurface& surface = *form_->Picture1;
    surface.setRunFontNames(KFontScreen, JFontScreen);
    surface.setFontName(JFontScreen, platform::FontLanguage::Japanese);
    surface.setFontSize(FontSizeScreen);
    LineHeight = surface.textHeight(QString::fromUtf8("私"));
    requireLineHeight();
    const int linesPerView = std::max(0, ViewHeight / LineHeight);
    const long long pageHeight = static_cast<long long>(LineHeight) * lineCount;
    if (pageHeight > INT32_MAX) {
        throw Failure(FAILURE_TEXT_TOO_LONG);
    }
    if (platform::twipsGeometry(&surface).height < pageHeight) {
        platform::setTwipsHeight(&surface, static_cast<int>(pageHeight));
    }
    PageDrawn = true;
    return linesPerView;
}

void Viewer::showProgressCaption(const std::u32string& caption) {
    QLabel* label = form_->Label1;
    label->setText(QString::fromUcs4(caption.data(), static_cast<qsizetype>(caption.size())));
    ui::frmVexa::autoSize(label);
    label->show();
}

void Viewer::hideProgressCaption() {
    form_->Label1->hide();
}

void Viewer::drawProgressBar(int doneLines, int lineCount) {
    if (lineCount <= 0) {
        return;
    }
    // A bracket left open at the end of the page steps one line past the last.
    const int done = std::clamp(doneLines, 0, lineCount);
    const double right = BarLeft + static_cast<double>(done) * BarWidth / lineCount;
    const QPoint topLeft(platform::toPixels(BarLeft), platform::toPixels(BarTop));
    const QPoint bottomRight(platform::toPixels(right), platform::toPixels(BarBottom));
    form_->Picture4->setFilledBox(QRect(topLeft, bottomRight - QPoint(1, 1)),
                                  QColor(PROGRESS_RED, 0, 0));
}

void Viewer::repaintStatusBar() {
    form_->Picture4->clearFilledBox();
    form_->Picture4->update();
}

engine::TextDevice& Viewer::outputDevice(bool printing) {
    if (printing) {
        throw Failure(FAILURE_PRINTER);
    }
    return *form_->Picture1;
}

void Viewer::preparePrinter() {
    throw Failure(FAILURE_PRINTER);
}

void Viewer::processEvents() {
    QCoreApplication::processEvents();
}

void Viewer::restoreNormalPointer() {
    if (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

void Viewer::showMessage(const std::u32string& text, int style, const std::u32string& title) {
    messages_.showMessage(text, style, title);
}

void Viewer::ShowBusyNotice() {
    const std::u32string text = pass_->PrintFlag ? std::u32string(U"ただいま印刷中です。")
                                                 : U"ただいま文章を変換中です。" +
                                                       std::u32string(pipeline::LINE_BREAK) +
                                                       U"変換が終了するまでこの機能は無効です。";
    messages_.showMessage(text, pipeline::MESSAGE_EXCLAMATION, U"Sorimun");
}

void Viewer::ReportUnexpectedError(const std::u32string& place, int code) {
    const std::u32string lineBreak(pipeline::LINE_BREAK);
    const std::u32string text =
        U"作者が予期しなかったエラーです。" + lineBreak + lineBreak +
        U"どのような状況でエラーが発生したかと、次の数字を作者までお知らせ下さい。→「" + place +
        numberText(code) + U"」" + lineBreak + lineBreak + U"プログラムを終了します。";
    messages_.showMessage(text, pipeline::MESSAGE_CRITICAL, U"エラー");
    programEnd_.endProgram(UNEXPECTED_ERROR_EXIT_CODE);
}

}  // namespace vexa::shell
