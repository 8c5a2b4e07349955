/*
 * Builds the main window's lists through one replaceable factory slot that both public functions
 * share, falling back to MainGrids.
 */
#include "shell/MainLists.h"

#include "shell/MainGrids.h"

int SavedLeaPosition = 0;
int SavedFormPosition = 0;

namespace tv {

namespace {

MainListsFactory& factorySlot()
{
    // Constructed on first use, so the slot is ready whenever either function runs.
    static MainListsFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<MainLists> createMainLists(frmMain& window)
{
    if (factorySlot())
        if (std::unique_ptr<MainLists> lists = factorySlot()(window))
            return lists;
    return std::make_unique<MainGrids>(window);
}

MainListsFactory setMainListsFactory(MainListsFactory factory)
{
    MainListsFactory previous = std::move(factorySlot());
    factorySlot() = std::move(factory);
    return previous;
}

} // namespace tv
