#pragma once

#include <QString>
#include <functional>

#include "optionvalues.h"

class QWidget;

namespace vexa::ui {
class DrawingSurface;
class frmOption;
}  // namespace vexa::ui

namespace vexa::shell {

// Opens the options dialog on the shared values. The fonts offered are those the main window's
// drawing surface accepts; the dialog is centred on the main window in its caption font.
class OptionsDialogCommand {
public:
    // busy tells whether a pass is running; showBusyNotice tells the user so;
    // conversionOptionsAccepted runs after OK has closed the conversion-options page.
    OptionsDialogCommand(
        ui::OptionValues values, ui::DrawingSurface& Picture1, QWidget& mainWindow,
        std::function<bool()> busy, std::function<void()> showBusyNotice,
        std::function<void()> conversionOptionsAccepted = [] {});

    // The busy notice while a pass runs. Otherwise sets OptionsPage to page (1 the conversion
    // options, anything else the fonts), creates the dialog afresh, fills it from the shared
    // values and shows it modally; returns when it has closed. The dialog writes its results
    // into the shared values; nothing is redrawn. OK on the conversion options then runs
    // conversionOptionsAccepted. Probing the fonts leaves Picture1 set to the
    // last installed font probed.
    void OpenOptionsDialog(int page);

private:
    // Inserts name at the top of cmbKFont when Picture1 accepts it, selected when it is the
    // current Korean font of the screen or, while PrintFlag is set, of the print.
    void AddKoreanFontChoice(const QString& name);
    // The same for cmbJFont and the Japanese font.
    void AddJapaneseFontChoice(const QString& name);

    ui::OptionValues values_;
    ui::DrawingSurface& Picture1_;
    QWidget& mainWindow_;
    std::function<bool()> busy_;
    std::function<void()> showBusyNotice_;
    std::function<void()> conversionOptionsAccepted_;
    ui::frmOption* dialog_ = nullptr;  // while it is open
};

}  // namespace vexa::shell
