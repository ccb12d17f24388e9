#pragma once
// The report font between the application state's description (face, height in logical units,
// weight, effects, size in tenths of a point) and the font chooser's choice.

#include "core/AppState.h"
#include "platform/Prompts.h"

// Logical units of a 96 dots-per-inch screen, the resolution the stored heights assume.
constexpr int kFontLogicalDpi = 96;

platform::FontChoice FontChoiceFromSettings(const FontSettings& font);
// Stores the chosen face, size, weight and effects; width, character set, quality and output
// precision keep their values, and so do a missing face and a size of zero or less.
void ApplyFontChoice(FontSettings& font, const platform::FontChoice& choice);
