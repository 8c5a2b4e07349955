#pragma once

#include <QString>

#include <optional>

class QLabel;

namespace infant {

// The kinds of LEA a header name is looked up among: open SELPA units only, or open districts,
// county offices and SELPA units.
enum class LeaKind { SelpaUnit, Member };

// Shows the id text unchanged in idLabel and the name of the open LEA of that kind with the
// trimmed id and the school id in nameLabel. Several years' rows may match: the report year's
// name wins, else the latest year's. No matching row empties the name; an id that is no whole
// number (or a failed look-up) leaves the name as it was, but a blank id always empties it.
// Returns the name looked up, which a row keeps, or nothing where the name was left as it was.
std::optional<QString> showLeaName(QLabel* idLabel, QLabel* nameLabel, const QString& idText, int schoolId,
                                   LeaKind kind, int reportYear);

} // namespace infant
