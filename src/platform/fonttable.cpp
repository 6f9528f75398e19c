#include "fonttable.h"

#include <QFontDatabase>
#include <array>

#include "failure.h"

namespace vexa::platform {

namespace {

struct TableEntry {
    const char* name;
    FontLanguage language;
    std::array<const char*, 2> candidates;
};

// Only these Korean candidates compose archaic jamo sequences into one block.
const std::array<TableEntry, 8> FONT_TABLE = {{
    {"標準ハングル", FontLanguage::Korean, {"Noto Sans CJK KR", "NanumBarunGothic YetHangul"}},
    {"ＫＳ韓国ゴシック", FontLanguage::Korean, {"NanumBarunGothic YetHangul", "Noto Sans CJK KR"}},
    {"ＫＳ韓国明朝", FontLanguage::Korean, {"Noto Serif CJK KR", "NanumMyeongjo YetHangul"}},
    {"ＭＳ ゴシック", FontLanguage::Japanese, {"IPAGothic", "Noto Sans Mono CJK JP"}},
    {"ＭＳ 明朝", FontLanguage::Japanese, {"IPAMincho", "Noto Serif CJK JP"}},
    {"標準ゴシック", FontLanguage::Japanese, {"Noto Sans CJK JP", "IPAPGothic"}},
    {"標準明朝", FontLanguage::Japanese, {"Noto Serif CJK JP", "IPAPMincho"}},
    {FontTable::FIXED_SYS, FontLanguage::Japanese, {"Noto Sans Mono CJK JP", "IPAGothic"}},
}};

const std::array<const char*, 2> CAPTION_CANDIDATES = {"IPAPGothic", "Noto Sans CJK JP"};

const char* notoFamily(FontLanguage language) {
    return language == FontLanguage::Korean ? "Noto Sans CJK KR" : "Noto Sans CJK JP";
}

const TableEntry* findEntry(const QString& name) {
    for (const TableEntry& entry : FONT_TABLE) {
        if (name == QString::fromUtf8(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

// The font database names a family that several foundries ship as "Family [Foundry]".
QString withoutFoundry(const QString& family) {
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    return bracket < 0 ? family : family.left(bracket);
}

}  // namespace

FontTable::FontTable() : FontTable(QFontDatabase::families()) {}

FontTable::FontTable(QStringList installedFamilies) {
    for (const QString& family : installedFamilies) {
        installed_.append(withoutFoundry(family));
    }
}

bool FontTable::isInstalled(const QString& family) const {
    return !family.isEmpty() && installed_.contains(family, Qt::CaseInsensitive);
}

std::optional<QString> FontTable::resolve(const QString& name) const {
    if (const TableEntry* entry = findEntry(name)) {
        for (const char* candidate : entry->candidates) {
            if (isInstalled(QString::fromUtf8(candidate))) {
                return QString::fromUtf8(candidate);
            }
        }
        if (hasFixedSize(name)) {
            return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        }
        return std::nullopt;
    }
    if (isInstalled(name)) {
        return name;
    }
    return std::nullopt;
}

QFont FontTable::font(const QString& name, double points, FontLanguage language) const {
    const std::optional<QString> family = resolve(name);
    if (!family) {
        throw Failure(FAILURE_INVALID_PROPERTY_VALUE);
    }
    if (const TableEntry* entry = findEntry(name)) {
        language = entry->language;
    }
    QStringList families{*family};
    const QString noto = QString::fromUtf8(notoFamily(language));
    if (families.first().compare(noto, Qt::CaseInsensitive) != 0) {
        families.append(noto);
    }
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(hasFixedSize(name) ? FIXED_SYS_POINTS : points);
    if (hasFixedSize(name)) {
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}

std::optional<QFont> FontTable::resized(const QFont& font, const QString& name, double points) {
    if (hasFixedSize(name)) {
        return std::nullopt;
    }
    QFont sized = font;
    sized.setPointSizeF(points);
    return sized;
}

QFont FontTable::captionFont(double points) const {
    QStringList families;
    for (const char* candidate : CAPTION_CANDIDATES) {
        if (isInstalled(QString::fromUtf8(candidate))) {
            families.append(QString::fromUtf8(candidate));
        }
    }
    if (!families.contains(QString::fromUtf8(notoFamily(FontLanguage::Japanese)))) {
        families.append(QString::fromUtf8(notoFamily(FontLanguage::Japanese)));
    }
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    return font;
}

}  // namespace vexa::platform
