#include "settings.h"

#include "profilefile.h"

namespace vexa::shell {

namespace {

const QString SECTION = QStringLiteral("Sorimun");

// A name placed in a buffer of this many characters keeps at most one character less.
constexpr int FONT_NAME_BUFFER = 255;

int truthValue(int stored) {
    return stored == 0 ? 0 : -1;
}

int checkBoxState(int stored) {
    return stored == 0 ? 0 : 1;
}

void writeNumber(const QString& settingsPath, const QString& key, int value) {
    platform::WritePrivateProfileString(SECTION, key, QString::number(value), settingsPath);
}

void writeText(const QString& settingsPath, const QString& key, const QString& value) {
    platform::WritePrivateProfileString(SECTION, key, value, settingsPath);
}

}  // namespace

int SettingsReader::readNumber(const QString& key, int defaultValue) const {
    return platform::GetPrivateProfileInt(SECTION, key, defaultValue, settingsPath_);
}

QString SettingsReader::readText(const QString& key, const QString& defaultText) const {
    // The buffer holds exactly the characters that the call reports as placed.
    QString buffer;
    platform::GetPrivateProfileString(SECTION, key, defaultText, buffer, FONT_NAME_BUFFER,
                                      settingsPath_);
    return buffer;
}

int SettingsReader::readWindowState() const {
    return readNumber(QStringLiteral("WindowState"), 0);
}

int SettingsReader::readHeight(int defaultHeight) const {
    return readNumber(QStringLiteral("Height"), defaultHeight);
}

int SettingsReader::readWidth(int defaultWidth) const {
    return readNumber(QStringLiteral("Width"), defaultWidth);
}

int SettingsReader::readTop(int defaultTop) const {
    return readNumber(QStringLiteral("Top"), defaultTop);
}

int SettingsReader::readLeft(int defaultLeft) const {
    return readNumber(QStringLiteral("Left"), defaultLeft);
}

int SettingsReader::readFontSize(int defaultFontSize) const {
    return readNumber(QStringLiteral("FontSize"), defaultFontSize);
}

int SettingsReader::readLargeCaseOption() const {
    return truthValue(readNumber(QStringLiteral("LargeCaseOption"), 0));
}

int SettingsReader::readOldCharacterOption() const {
    return checkBoxState(readNumber(QStringLiteral("OldCharacterOption"), 0));
}

int SettingsReader::readEnglishOption() const {
    return truthValue(readNumber(QStringLiteral("EnglishOption"), -1));
}

QString SettingsReader::readKoreanFontName() const {
    return readText(QStringLiteral("KoreanFontName"), QString());
}

QString SettingsReader::readJapaneseFontName() const {
    return readText(QStringLiteral("JapaneseFontName"), QStringLiteral("FixedSys"));
}

void writeSettings(const QString& settingsPath, const SettingsValues& values) {
    writeNumber(settingsPath, QStringLiteral("WindowState"), values.windowState);
    if (values.windowState == 0) {
        writeNumber(settingsPath, QStringLiteral("Top"), values.top);
        writeNumber(settingsPath, QStringLiteral("Left"), values.left);
        writeNumber(settingsPath, QStringLiteral("Height"), values.height);
        writeNumber(settingsPath, QStringLiteral("Width"), values.width);
    }
    writeNumber(settingsPath, QStringLiteral("EnglishOption"), values.EnglishOption);
    writeNumber(settingsPath, QStringLiteral("LargeCaseOption"), values.LargeCaseOption);
    writeNumber(settingsPath, QStringLiteral("OldCharacterOption"), values.OldCharacterOption);
    writeNumber(settingsPath, QStringLiteral("FontSize"), values.FontSizeScreen);
    writeText(settingsPath, QStringLiteral("KoreanFontName"), values.KFontScreen);
    writeText(settingsPath, QStringLiteral("JapaneseFontName"), values.JFontScreen);
}

}  // namespace vexa::shell
