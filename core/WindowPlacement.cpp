/*
 * Reads, writes and picks the main window's placement. Load reads five numbers from one section of
 * the user part of the registry key, and Save writes the same five back. Choose keeps a loaded
 * placement only when FitsAnyScreen accepts it against the screen areas passed in. Otherwise it
 * falls back to Default on the first of those areas.
 */
#include "core/WindowPlacement.h"

#include "platform/RegistryKey.h"

#include <algorithm>

namespace {

const QString kMainWindow = QStringLiteral("Main Window");
const QString kLeft = QStringLiteral("Left"), kTop = QStringLiteral("Top"),
              kWidth = QStringLiteral("Width"), kHeight = QStringLiteral("Height"),
              kMaximized = QStringLiteral("Maximized");

// A restored first window takes nine tenths of the screen, and at least this much where the
// screen has the room.
constexpr int kMinWidth = 1024, kMinHeight = 720;

} // namespace

std::optional<WindowPlacement> WindowPlacement::Load() {
    const CRegistryKey user(CRegistryKey::Part::User);
    qint32 left = 0, top = 0, width = 0, height = 0, maximized = 0;
    // If any value cannot be read, or the width or height is zero or less, the whole placement is
    // discarded. Stored and default parts are never mixed.
    if (!user.ReadNumber(kMainWindow, kLeft, left) || !user.ReadNumber(kMainWindow, kTop, top) ||
        !user.ReadNumber(kMainWindow, kWidth, width) ||
        !user.ReadNumber(kMainWindow, kHeight, height) ||
        !user.ReadNumber(kMainWindow, kMaximized, maximized) || width <= 0 || height <= 0)
        return std::nullopt;
    return WindowPlacement{QRect(left, top, width, height), maximized != 0};
}

bool WindowPlacement::Save() const {
    CRegistryKey user(CRegistryKey::Part::User);
    // The writes stop at the first one that fails, so the values written before it may already be
    // stored when false is returned.
    return user.WriteNumber(kMainWindow, kLeft, geometry.left()) &&
           user.WriteNumber(kMainWindow, kTop, geometry.top()) &&
           user.WriteNumber(kMainWindow, kWidth, geometry.width()) &&
           user.WriteNumber(kMainWindow, kHeight, geometry.height()) &&
           user.WriteNumber(kMainWindow, kMaximized, maximized ? 1 : 0);
}

WindowPlacement WindowPlacement::Default(const QRect& available) {
    const QSize room = available.size();
    // Each side is nine tenths of the room, raised to the minimum and then cut back to the room. A
    // 1920x1040 area gives 1728x936, while 1000x700 gives 1024x720, which is cut to 1000x700.
    const QSize size = QSize(std::max(room.width() * 9 / 10, kMinWidth),
                             std::max(room.height() * 9 / 10, kMinHeight))
                           .boundedTo(room);
    QRect geometry(QPoint(), size);
    geometry.moveCenter(available.center());
    return {geometry, true};
}

bool WindowPlacement::FitsAnyScreen(const QRect& geometry, const QList<QRect>& screens) {
    if (!geometry.isValid())
        return false;
    const qint64 area = qint64(geometry.width()) * geometry.height();
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        const QRect on = geometry.intersected(screen);
        // The middle of the top edge must lie on the screen. Comparing the doubled overlap against
        // the whole area requires at least half on that screen: an 800x600 window needs 240000
        // pixels there. The 64-bit products keep large areas from overflowing.
        return geometry.width() <= screen.width() && geometry.height() <= screen.height() &&
               screen.contains(QPoint(geometry.center().x(), geometry.top())) &&
               2 * qint64(on.width()) * on.height() >= area;
    });
}

WindowPlacement WindowPlacement::Choose(const std::optional<WindowPlacement>& saved,
                                        const QList<QRect>& screens) {
    if (saved && FitsAnyScreen(saved->geometry, screens))
        return *saved;
    // With no screens listed, the default is built for a 1024x720 area at the origin.
    return Default(screens.isEmpty() ? QRect(0, 0, kMinWidth, kMinHeight) : screens.front());
}
