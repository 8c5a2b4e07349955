#pragma once

#include <QString>

#include <optional>

class QLabel;

namespace infant {

// The kinds of LEA a header name is looked up among: open SELPA units only, or open districts,
// county offices and SELPA units.
enum class LeaKind { SelpaUnit, Member };

// The name of the open LEA of that kind with the trimmed id and the school id. Several years'
// rows may match: the report year's name wins, else the latest year's. Empty when none matches;
// nothing for an id that is no whole number. A failed look-up throws DbError.
std::optional<QString> leaName(const QString& idText, int schoolId, LeaKind kind, int reportYear);

// Shows the id text unchanged in idLabel and that name in nameLabel. No matching row or a blank
// id empties the name; an id that is no whole number leaves the name as it was. A failed look-up
// empties the name and says so in its place. Returns the name looked up (empty where it could
// not be read), or nothing where the name was left as it was.
std::optional<QString> showLeaName(QLabel* idLabel, QLabel* nameLabel, const QString& idText, int schoolId,
                                   LeaKind kind, int reportYear);

} // namespace infant
