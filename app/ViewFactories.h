#pragma once
// The views each part of the program brings, by view class name. The application object makes the
// sixteen document types from this table; every type has its view.

#include "core/DocumentTemplate.h"

#include <QString>

void RegisterViewFactory(const QString& viewClass, ViewFactory factory);
// The registered factory; an empty one (which opens no window) for an unknown view class.
ViewFactory FindViewFactory(const QString& viewClass);
