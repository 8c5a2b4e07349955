#pragma once

namespace tv {

// The print menu's "&Blank Reports" and "&Summary" commands, registered by item name.
void registerPrintMenuCommands();

} // namespace tv
