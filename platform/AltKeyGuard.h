#pragma once

namespace tv {

// Alt with a letter or digit is an access key: when no button, menu or other shortcut of the
// window takes it (a disabled button's key, a letter nothing carries), it does nothing. Without
// this, a text box typed the letter, since Qt hands an unmatched Alt key to the focused box as
// text. Installed once for the whole program; Ctrl+Alt (AltGr on some keyboards) still types.
void installAltKeyGuard();

} // namespace tv
