// The raw baseline of the memory benchmark: a Qt program that shows one empty window, writes
// "painted" once it has been painted, and ends, as the program does when it is measured
// (TV_EXIT_AFTER_PAINT).
#include "PaintedWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    PaintedWindow window;
    window.resize(480, 320);
    window.show();
    return app.exec();
}
