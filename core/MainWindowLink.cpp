/*
 * Keeps one process-wide pointer, null until set, that this code neither owns nor deletes.
 */
#include "core/MainWindowLink.h"

namespace tv {

namespace {
MainWindowLink*& slot()
{
    static MainWindowLink* link = nullptr;
    return link;
}
} // namespace

MainWindowLink* MainWindowLink::current()
{
    return slot();
}

void MainWindowLink::set(MainWindowLink* link)
{
    slot() = link;
}

} // namespace tv
