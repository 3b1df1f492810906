#pragma once

#include <QPoint>

#include "IGeometry.h"

// Desktop points count from the lower-left pixel upward, the host's from the upper-left
// pixel downward.
QPoint toHostPoint(const IPoint& point);
IPoint toDesktopPoint(const QPoint& point);
