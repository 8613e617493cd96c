/*
 * Measures a window's frame as frameGeometry less size, falling back to 8 by 32 pixels on xcb when
 * they are equal.
 */
#include "desktop/window_frame.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

constexpr QSize kFrameAllowance(8, 32);

}  // namespace

QSize FrameExtra(const QWidget& window) {
    const QSize extra = window.frameGeometry().size() - window.size();
    if (!extra.isNull() || QGuiApplication::platformName() != QStringLiteral("xcb")) return extra;
    return kFrameAllowance;
}
