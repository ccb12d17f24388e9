#pragma once
// The report font from the font settings. On screen the stored description is used as it is: its
// height counts logical units, which are the pixels of the screen (negative for the character
// height, positive for the whole cell). On a printer or preview page the height is replaced by the
// point size (tenths of a point), so printed text has the chosen size whatever the resolution.
// Report views make it afresh for every drawing pass and every layout computation.

#include "core/AppState.h"

#include <QFont>

QFont ReportFont(const FontSettings& settings, bool forPrinter);
