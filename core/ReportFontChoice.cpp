#include "core/ReportFontChoice.h"

#include <cstdlib>

namespace {

constexpr int kNormalWeight = 400;

// Height in logical units for a size in tenths of a point, rounded to the nearest unit.
qint32 HeightForPointSize(int tenths) {
    return -((tenths * kFontLogicalDpi + 360) / 720);
}

int PointSizeForHeight(qint32 height) {
    return (std::abs(height) * 720 + kFontLogicalDpi / 2) / kFontLogicalDpi;
}

} // namespace

platform::FontChoice FontChoiceFromSettings(const FontSettings& font) {
    platform::FontChoice c;
    c.faceName = font.faceName;
    c.pointSize = font.pointSize > 0 ? font.pointSize : PointSizeForHeight(font.height);
    c.weight = font.weight > 0 ? font.weight : kNormalWeight;
    c.italic = font.italic != 0;
    c.underline = font.underline != 0;
    c.strikeout = font.strikeout != 0;
    return c;
}

void ApplyFontChoice(FontSettings& font, const platform::FontChoice& choice) {
    // A choice without a face or a size keeps the current one.
    if (!choice.faceName.trimmed().isEmpty())
        font.faceName = choice.faceName;
    if (choice.pointSize > 0) {
        font.pointSize = choice.pointSize;
        font.height = HeightForPointSize(choice.pointSize);
    }
    font.weight = choice.weight;
    font.italic = choice.italic ? 1 : 0;
    font.underline = choice.underline ? 1 : 0;
    font.strikeout = choice.strikeout ? 1 : 0;
}
