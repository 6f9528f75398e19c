#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

namespace vexa::platform {

// The language whose glyph forms a font's fallback keeps: kana and kanji must never fall back
// to Korean or Chinese forms, nor Hangul to Japanese ones.
enum class FontLanguage { Korean, Japanese };

// Resolves the font names the user sees and stores (their Japanese Windows names) to installed
// families: a fixed table of candidates per name, first installed candidate wins. A name outside
// the table is accepted when it is itself an installed family.
class FontTable {
public:
    // The families the font database reports.
    FontTable();
    // A fixed set of installed families, for tests.
    explicit FontTable(QStringList installedFamilies);

    // "FixedSys" stands for a raster font with one size.
    static constexpr const char* FIXED_SYS = "FixedSys";
    static constexpr double FIXED_SYS_POINTS = 12.0;
    static bool hasFixedSize(const QString& name) { return name == FIXED_SYS; }
    // font, set by name, at points; nothing when name keeps one size, which a device then keeps.
    static std::optional<QFont> resized(const QFont& font, const QString& name, double points);

    // The installed family that name draws with, or nothing when name is not usable.
    std::optional<QString> resolve(const QString& name) const;

    // A font for name at points (12 for "FixedSys", whatever points says). Its families end in
    // the Noto CJK family of the name's language (the table's, else language). Raises failure
    // 380 when name does not resolve.
    QFont font(const QString& name, double points, FontLanguage language) const;

    // The font of the window's captions and buttons: a Japanese gothic at points.
    QFont captionFont(double points) const;

    bool isInstalled(const QString& family) const;

private:
    QStringList installed_;
};

}  // namespace vexa::platform
