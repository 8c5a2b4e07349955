#pragma once

#include <QString>

// What the walk's parent and child share: the variable that names a child's job, how long a
// silent child is given, and the escaping of a step's fields on the line it is printed on.
namespace walk {

inline constexpr char kJobVariable[] = "TV_WALK_JOB";
// A step that has not come back in this long is a hang, whatever it prints meanwhile (a save
// with its calculation takes well under a second): the child tells it at its next question or
// dialog and at the step's end, the parent when no new step has begun for kHangSeconds.
inline constexpr int kStepSeconds = 20;
inline constexpr int kHangSeconds = 30;

QString escaped(QString text);
QString unescaped(const QString& text);

} // namespace walk
