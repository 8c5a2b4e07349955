#pragma once

// For measuring the start: with TV_EXIT_AFTER_PAINT set, the program writes "painted" to standard
// output once the window it names has been painted, and ends as it ends normally.
//   TV_EXIT_AFTER_PAINT=logon                          the logon window
//   TV_EXIT_AFTER_PAINT=screen:<contact>|<LEA>|<form>  logs on as the contact, opens the form (its
//                                                      catalogue name) of the LEA (its name in the
//                                                      LEA list) through the grids, and waits for
//                                                      the entry screen
// A message box shown on the way is answered by its default button once painted.
// Without the variable nothing changes.
void armPaintedExit();
