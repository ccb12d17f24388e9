#pragma once
// Where the main window stands between runs: its normal (not maximized) geometry and whether it is
// maximized, kept in the user part of the settings store. A first start, or a saved geometry that
// no longer fits any screen (a screen taken away, a lower resolution), gets a window fit for the
// first screen instead.

#include <QList>
#include <QRect>
#include <optional>

struct WindowPlacement {
    QRect geometry; // the window's inside, without its frame, when it is not maximized
    bool maximized = false;

    // The saved placement; none when it is missing, incomplete or has no size.
    static std::optional<WindowPlacement> Load();
    bool Save() const;

    // A first start on a screen with this available area: maximized, and when restored most of
    // the area, centred.
    static WindowPlacement Default(const QRect& available);
    // True when the geometry lies on one of the screens (their available areas): it is no larger
    // than the screen, and the middle of its top edge and at least half of it are on that screen.
    static bool FitsAnyScreen(const QRect& geometry, const QList<QRect>& screens);
    // The saved placement when it fits the screens, otherwise the default for the first screen.
    static WindowPlacement Choose(const std::optional<WindowPlacement>& saved,
                                  const QList<QRect>& screens);
};
