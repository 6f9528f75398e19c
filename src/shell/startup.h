#pragma once

class QString;

namespace vexa::pipeline {
class MessageSink;
}

namespace vexa::shell {

class Viewer;

// Start-up of the viewer: the paths, the stored window placement, options and fonts, the
// strips' geometry, the data files, the letter tables and the reading model when it is wanted.
class Startup {
public:
    explicit Startup(Viewer& viewer) : viewer_(viewer) {}

    // Viewer::StartUp: false after the program was told to end.
    bool StartUp();

    // Sets KFontScreen to name when the drawing surface accepts it as its font.
    void TryKoreanFont(const QString& name);

    // Reads ReadingGuessOption: while it is on and no model is loaded yet, loads the model
    // from ReadingModelPath under the busy pointer. A model that cannot be used is reported
    // with the converter's message (exclamation icon, title "エラー") and turns the option off;
    // the program goes on either way.
    void LoadReadingModel();

private:
    void applyWindowSettings();
    // LoadReadingModel with its message shown through messages.
    void loadReadingModel(pipeline::MessageSink& messages);

    Viewer& viewer_;
};

}  // namespace vexa::shell
