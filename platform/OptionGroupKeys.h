#pragma once

namespace tv {

// A group of option buttons is one Tab stop: Tab or Shift+Tab enters it on its chosen option
// (the first when none is chosen) and the next Tab leaves it; the arrows only move inside it,
// whether or not an option is chosen, and Space chooses. Installed once for the whole program, after the application object exists.
void installOptionGroupKeys();

} // namespace tv
