#pragma once

#include <QApplication>

namespace tv {

// Puts one filter of the kind on the whole program's events, for the program's life: a second
// call does nothing, and so does a call before the application object exists.
template <class Filter>
void installApplicationFilter()
{
    static Filter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new Filter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

} // namespace tv
