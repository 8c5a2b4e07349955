#pragma once

#include "core/clsGlobalParam.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// "GATE - Schools List": the charter schools of the county that take part in the gifted and
// talented education program, kept as charter rows (school id, the school's district,
// GateParticipation 0) of table Gate for the whole county. The left list shows the eligible
// schools not taking part (open, charter, funding type "N"), the right one those taking part
// (whatever their funding type now). Each item keeps its district and school id as item data
// beside the text "ddddd    sssssss    name". A save replaces the county's charter rows in one
// transaction and writes the status row of the current LEA's form, checked without errors.
class frmGateCharter : public QDialog {
    Q_OBJECT

public:
    explicit frmGateCharter(QWidget* parent = nullptr);

    // The dialog shown modally with its own copy of the global context.
    static void showFor(QWidget* parent);

    void MoveSchoolsRightGate();
    void MoveAllSchoolsRightGate();
    void MoveSchoolsLeftGate();
    void MoveAllSchoolsLeftGate();
    // Sets the list's horizontal extent (pixels) from its items' text widths.
    void lstAddHScroll(QListWidget* list);
    bool GetCopyStatus() const { return false; }
    // The save of "&Add / Update Charter School(s)"; false when nothing was written.
    bool SaveSchools();

    bool unsaved() const { return m_unsaved; }
    // The extent last set on a list (pixels); 0 until set.
    static int horizontalExtent(const QListWidget* list);

    clsGlobalParam GParam;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstSchools = nullptr;
    QListWidget* lstSelected = nullptr;
    QPushButton* cmdRightAll = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* cmdLeft = nullptr;
    QPushButton* cmdLeftAll = nullptr;
    QPushButton* cmdAddNew = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void reject() override;

private:
    void LoadSchoolLists();
    void fill(QListWidget* list, bool participating);
    void moveSelected(QListWidget* from, QListWidget* to);
    void moveAll(QListWidget* from, QListWidget* to);
    bool m_unsaved = false;
};
