#pragma once

namespace tv {

// How every window of the program treats keys, the focus, screen readers, the screen's edges,
// shortened texts and its own end (each described where it is defined). Installed once, after
// the application object exists, by the program and by its tests alike.
void installProgramBehaviour();

} // namespace tv
