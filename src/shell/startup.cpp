// Start-up and shut-down of the viewer: StartUp, TryKoreanFont, SaveSettings, ExitCommand.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <cmath>
#include <functional>

#include "conversionpass.h"
#include "converter.h"
#include "datafiles.h"
#include "drawingsurface.h"
#include "failure.h"
#include "fonttable.h"
#include "frmvexa.h"
#include "helpviewer.h"
#include "messagesink.h"
#include "programend.h"
#include "settings.h"
#include "twips.h"
#include "viewer.h"
#include "windowstate.h"

namespace vexa::shell {

namespace {

constexpr double DEFAULT_WINDOW_SHARE = 0.8;  // of the screen, in each direction
constexpr int FATAL_EXIT_CODE = 1;
constexpr int EXIT_COMMAND_EXIT_CODE = 0;

// The font sizes the page can be drawn at, in points.
constexpr int MIN_FONT_POINTS = 1;
constexpr int MAX_FONT_POINTS = 1000;

const char* const KOREAN_FONT_ORDER[] = {"ＫＳ韓国ゴシック", "ＫＳ韓国明朝", "標準ハングル"};

// Computed defaults and font sizes are rounded to whole numbers, halves away from zero.
int rounded(double value) {
    return static_cast<int>(std::lround(value));
}

// The busy pointer for the whole application while start-up runs, on every way out.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { restore(); }
    void restore() {
        if (active_) {
            QApplication::restoreOverrideCursor();
            active_ = false;
        }
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    bool active_ = true;
};

// A fatal message is read under the normal pointer: the busy pointer goes before it is shown.
class NormalPointerMessages : public pipeline::MessageSink {
public:
    NormalPointerMessages(pipeline::MessageSink& messages, BusyPointer& pointer)
        : messages_(messages), pointer_(pointer) {}
    void showMessage(const std::u32string& text, int style, const std::u32string& title) override {
        pointer_.restore();
        messages_.showMessage(text, style, title);
    }

private:
    pipeline::MessageSink& messages_;
    BusyPointer& pointer_;
};

// From the font tests on, a failing step is abandoned and start-up goes on: runs step and
// returns the code of its failure, 0 when it succeeded.
int recordedFailure(const std::function<void()>& step) {
    try {
        step();
        return 0;
    } catch (...) {
        return currentFailureCode();
    }
}

}  // namespace

bool Viewer::StartUp() {
    BusyPointer pointer;

    // The file names are joined with "/" and passed on as they are, also when the working
    // directory is the root and the name holds a doubled separator.
    const QString workingDirectory = QDir::currentPath();
    HelpFile = workingDirectory + QStringLiteral("/vexa.hlp");
    SettingsPath = workingDirectory + QStringLiteral("/vexa.ini");

    Loading = true;
    const SettingsReader settings(SettingsPath);
    applyWindowSettings();

    ui::DrawingSurface& surface = *form_->Picture1;
    const int surfaceFontSize = rounded(surface.fontSize());
    FontSizeScreen = settings.readFontSize(surfaceFontSize);
    // The options dialog offers 1 to 48 points; a size edited into the file by hand that no
    // font can be drawn at would make every paste fail, so the surface's own size stands in.
    if (FontSizeScreen < MIN_FONT_POINTS || FontSizeScreen > MAX_FONT_POINTS) {
        FontSizeScreen = surfaceFontSize;
    }
    converter_->LargeCaseOption = settings.readLargeCaseOption();
    converter_->OldCharacterOption = settings.readOldCharacterOption();
    pass_->EnglishOption = settings.readEnglishOption();
    KFontScreen = settings.readKoreanFontName();
    JFontScreen = settings.readJapaneseFontName();
    Loading = false;

    if (recordedFailure([&] {
            surface.setFontName(KFontScreen, platform::FontLanguage::Korean);
        }) == FAILURE_INVALID_PROPERTY_VALUE) {
        KFontScreen.clear();
    }
    if (recordedFailure([&] {
            surface.setFontName(JFontScreen, platform::FontLanguage::Japanese);
        }) == FAILURE_INVALID_PROPERTY_VALUE) {
        // The replacement is the resting font from here on, with its own size: the surface
        // takes it too, so that the sizes read below are the ones it draws with.
        JFontScreen = QString::fromUtf8(platform::FontTable::FIXED_SYS);
        recordedFailure([&] {
            surface.setFontName(JFontScreen, platform::FontLanguage::Japanese);
            FontSizeScreen = rounded(surface.fontSize());
        });
    }

    if (KFontScreen.isEmpty()) {
        for (const char* name : KOREAN_FONT_ORDER) {
            TryKoreanFont(QString::fromUtf8(name));
        }
        if (KFontScreen.isEmpty()) {
            pointer.restore();
            messages_.showMessage(
                U"「標準ハングル」「ＫＳ韓国ゴシック」「ＫＳ韓国明朝」のいずれか"
                U"のフォントをインストールして下さい。プログラムを終了します。",
                pipeline::MESSAGE_CRITICAL, U"エラー");
            programEnd_.endProgram(FATAL_EXIT_CODE);
            return false;
        }
    }

    recordedFailure([&] {
        if (platform::FontTable::hasFixedSize(JFontScreen)) {
            FontSizeScreen = rounded(surface.fontSize());
        }
    });
    KFontPrint = KFontScreen;
    JFontPrint = JFontScreen;
    FontSizePrint = FontSizeScreen;

    recordedFailure([&] {
        form_->mnuPopUp->setTitle(QString());
        form_->mnuPopUp->menuAction()->setVisible(false);
    });
    recordedFailure([&] { LineHeight = platform::twipsGeometry(&surface).height; });
    recordedFailure([&] { setPrintEnabled(false); });
    recordedFailure([&] { SetUpStripGeometry(); });

    bool dataLoaded = true;
    recordedFailure([&] {
        NormalPointerMessages messages(messages_, pointer);
        dataLoaded = pipeline::LoadDataFiles(
            *converter_, QFile::encodeName(workingDirectory).toStdString(), messages);
    });
    if (!dataLoaded) {
        programEnd_.endProgram(FATAL_EXIT_CODE);
        return false;
    }
    recordedFailure([&] { converter_->LoadJamoTables(); });
    return true;
}

// Reads WindowState, Height, Width, Top and Left in this order and applies each to the window
// before the next is read, since the defaults of Top and Left centre the size just applied.
void Viewer::applyWindowSettings() {
    const SettingsReader settings(SettingsPath);
    ui::frmVexa& f = *form_;
    const QScreen* screen = f.screen();
    const QRect pixels = screen != nullptr ? screen->geometry() : QRect();
    const double screenWidth = pixels.width() * platform::twipsPerPixel();
    const double screenHeight = pixels.height() * platform::twipsPerPixel();

    const int state = settings.readWindowState();
    f.setWindowStateNumber(state);
    f.setOuterHeight(settings.readHeight(rounded(DEFAULT_WINDOW_SHARE * screenHeight)));
    f.setOuterWidth(settings.readWidth(rounded(DEFAULT_WINDOW_SHARE * screenWidth)));
    f.setOuterTop(settings.readTop(rounded((screenHeight - f.outerGeometry().height) / 2)));
    f.setOuterLeft(settings.readLeft(rounded((screenWidth - f.outerGeometry().width) / 2)));
    // The toolkit leaves the minimised or maximised state when a hidden window is moved or
    // resized; the placement just applied is the normal one the state returns to.
    f.setWindowStateNumber(state);
}

void Viewer::TryKoreanFont(const QString& name) {
    if (recordedFailure(
            [&] { form_->Picture1->setFontName(name, platform::FontLanguage::Korean); }) == 0) {
        KFontScreen = name;
    }
}

void Viewer::SaveSettings(bool* cancel) {
    if (pass_->Busy) {
        *cancel = true;
    }
    const ui::frmVexa& f = *form_;
    const platform::TwipsRect outer = f.outerGeometry();
    SettingsValues values;
    values.windowState = f.windowStateNumber();
    values.top = outer.top;
    values.left = outer.left;
    values.height = outer.height;
    values.width = outer.width;
    values.EnglishOption = pass_->EnglishOption;
    values.LargeCaseOption = converter_->LargeCaseOption;
    values.OldCharacterOption = converter_->OldCharacterOption;
    values.FontSizeScreen = FontSizeScreen;
    values.KFontScreen = KFontScreen;
    values.JFontScreen = JFontScreen;
    writeSettings(SettingsPath, values);
    help_->WinHelp(form_.get(), HelpFile, platform::HelpViewer::HELP_QUIT, 0);
}

void Viewer::ExitCommand() {
    if (pass_->Busy) {
        ShowBusyNotice();
        return;
    }
    bool cancel = false;
    SaveSettings(&cancel);
    programEnd_.endProgram(EXIT_COMMAND_EXIT_CODE);
}

void Viewer::setPrintEnabled(bool enabled) {
    ui::frmVexa& f = *form_;
    f.mnuPrint->setEnabled(enabled);
    f.mnuPopUpPrint->setEnabled(enabled);
    f.Command1[0]->setEnabled(enabled);
}

}  // namespace vexa::shell
