#pragma once

#include <QString>

// A form's free-text note (VELK_FORM_NOTES), filed under its form's name. The note window, a
// screen's delete and the import find a note by that name in any letter case, by one comparison,
// so a note an earlier version filed under another spelling is the form's note everywhere.
namespace tv {

class Connection;

// The SQL term that holds when the note name `stored` (a column) names the form `name` (a column
// or a parameter mark).
QString formNoteNameMatches(const QString& stored, const QString& name);

struct FormNoteKey {
    int fiscalYear = 0, periodId = 0, countyId = 0, districtId = 0, schoolId = 0;
    QString formName;
};

// The form's note; the texts of every spelling of its name one after the other, in the order
// they were stored, so that none goes unseen. Empty when there is none.
QString storedFormNote(Connection& connection, const FormNoteKey& key);

// Files `text` as the form's one note under `key.formName`, in place of every spelling found,
// inside the caller's transaction when one is open.
void saveFormNote(Connection& connection, const FormNoteKey& key, const QString& text);

// Deletes the form's note under every spelling of its name.
void deleteFormNote(Connection& connection, const FormNoteKey& key);

} // namespace tv
