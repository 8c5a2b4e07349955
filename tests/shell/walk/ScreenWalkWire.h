#pragma once

#include <QString>

// What the walk's parent and child share: the variable that names a child's job, how long a
// silent child is given, and the escaping of a step's fields on the line it is printed on.
namespace walk {

inline constexpr char kJobVariable[] = "TV_WALK_JOB";
// A step the program has not come back from in this long is a hang (a save with its
// calculation takes well under a second).
inline constexpr int kHangSeconds = 40;

QString escaped(QString text);
QString unescaped(const QString& text);

} // namespace walk
