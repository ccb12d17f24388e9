#pragma once
// The views each part of the program brings, by view class name. The application object makes the
// sixteen document types from this table; a type whose view is not part of the program yet opens
// an empty window that shows only its title.

#include "core/DocumentTemplate.h"

#include <QString>

void RegisterViewFactory(const QString& viewClass, ViewFactory factory);
// The registered factory, or the empty-window one.
ViewFactory FindViewFactory(const QString& viewClass);
