#pragma once

class QString;

namespace vexa::shell {

class Viewer;

// Start-up of the viewer: the paths, the stored window placement, options and fonts, the
// strips' geometry, the data files and the letter tables.
class Startup {
public:
    explicit Startup(Viewer& viewer) : viewer_(viewer) {}

    // Viewer::StartUp: false after the program was told to end.
    bool StartUp();

    // Sets KFontScreen to name when the drawing surface accepts it as its font.
    void TryKoreanFont(const QString& name);

private:
    void applyWindowSettings();

    Viewer& viewer_;
};

}  // namespace vexa::shell
