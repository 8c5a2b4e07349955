#pragma once

#include <QList>
#include <QString>

namespace tv {

// What the services need of the main window once it exists: refreshing its grids after a
// form's status changed, and its enabled state. The main window registers itself; without one
// (at logon, in tests of the services) the calls do nothing.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    // Reloads the entry-screen grid: only the listed forms when the list is not empty, else the
    // forms of the catalogue category.
    virtual void refreshForms(const QList<int>& formNumbers, const QString& category) = 0;
    virtual void refresh_dgForms() = 0;
    virtual void RefreshLEAs() = 0;
    virtual void setMainEnabled(bool enabled) = 0;
    // Puts the LEA grid back on the row it remembered.
    virtual void restoreLeaRow() = 0;
    // The checked state of the county office's "Attendance" and charter "Attendance" items.
    virtual bool coeAttendanceChecked() const = 0;
    virtual bool charterAttendanceChecked() const = 0;

    static MainWindowLink* current();
    static void set(MainWindowLink* link);
};

} // namespace tv
