/*
 * Scales twips to pixels and back with a DPI looked up on each call: a pinned one if set, else
 * that of a screen. The two axes keep separate DPIs, and the point, size and rectangle overloads
 * are built from the scalar conversions. Pinning is process-wide and affects later calls, not
 * pixels already computed.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace tv::twips {

namespace {
double gOverride = 0.0;

const QScreen* screenOf(const QWidget* reference)
{
    if (reference && reference->screen())
        return reference->screen();
    return QGuiApplication::primaryScreen();
}
} // namespace

void overrideDpi(double dpi)
{
    // Zero, negatives and NaN all fail the test and clear the pin.
    gOverride = dpi > 0 ? dpi : 0.0;
}

double dpiX(const QWidget* reference)
{
    if (gOverride > 0)
        return gOverride;
    const QScreen* screen = screenOf(reference);
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double dpiY(const QWidget* reference)
{
    if (gOverride > 0)
        return gOverride;
    const QScreen* screen = screenOf(reference);
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

int toPixelsX(double twips, const QWidget* reference)
{
    // Halves round away from zero. At 96 DPI a pixel is 15 twips, so 7 twips give 0 and 8 give 1.
    return int(std::lround(twips * dpiX(reference) / kPerInch));
}

int toPixelsY(double twips, const QWidget* reference)
{
    return int(std::lround(twips * dpiY(reference) / kPerInch));
}

QPoint toPixels(const QPoint& twips, const QWidget* reference)
{
    return {toPixelsX(twips.x(), reference), toPixelsY(twips.y(), reference)};
}

QSize toPixels(const QSize& twips, const QWidget* reference)
{
    return {toPixelsX(twips.width(), reference), toPixelsY(twips.height(), reference)};
}

QRect toPixels(const QRect& twips, const QWidget* reference)
{
    // Edges are converted, not the size, so boxes that touch in twips still touch in pixels.
    const int left = toPixelsX(twips.x(), reference);
    const int top = toPixelsY(twips.y(), reference);
    // The sum is made in double so that it cannot overflow int. At 96 DPI x 7 and width 16 give
    // edges 0 and 2.
    const int right = toPixelsX(double(twips.x()) + twips.width(), reference);
    const int bottom = toPixelsY(double(twips.y()) + twips.height(), reference);
    return QRect(left, top, right - left, bottom - top);
}

double fromPixelsX(int pixels, const QWidget* reference)
{
    // Left unrounded, so the caller chooses where precision is lost.
    return pixels * kPerInch / dpiX(reference);
}

double fromPixelsY(int pixels, const QWidget* reference)
{
    return pixels * kPerInch / dpiY(reference);
}

} // namespace tv::twips
