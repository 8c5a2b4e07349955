#pragma once

namespace tv {

// The keyboard focus never stays on a menu bar that shows nothing: once its menus have closed
// and none of its titles is lit, the control of its window that had the focus before takes it
// back (the window's first control that Tab reaches, when that one is gone), so Enter, the arrows
// and Esc work there at once. A menu opened by its access key stays open when the key's Alt
// reaches it late (as it does while a screen reader listens to the keys). Installed once for the
// whole program, after the application object exists.
void installMenuBarFocus();

} // namespace tv
