#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Layouts are declared in twips (1440 to the inch) and drawn at the screen's logical DPI, so a
// declared page keeps its proportions on any screen.
namespace tv::twips {

constexpr double kPerInch = 1440.0;

// Logical dots per inch of the screen the widget is on (the primary screen without one).
double dpiX(const QWidget* reference = nullptr);
double dpiY(const QWidget* reference = nullptr);

// Tests pin the DPI so expected positions do not depend on the machine; 0 restores the screen's.
void overrideDpi(double dpi);

int toPixelsX(double twips, const QWidget* reference = nullptr);
int toPixelsY(double twips, const QWidget* reference = nullptr);
QPoint toPixels(const QPoint& twips, const QWidget* reference = nullptr);
QSize toPixels(const QSize& twips, const QWidget* reference = nullptr);
QRect toPixels(const QRect& twips, const QWidget* reference = nullptr);

double fromPixelsX(int pixels, const QWidget* reference = nullptr);
double fromPixelsY(int pixels, const QWidget* reference = nullptr);

} // namespace tv::twips
