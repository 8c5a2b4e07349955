#pragma once

#include "core/DatabaseBackup.h"

#include <QDialog>
#include <QVector>

class QLabel;
class QPushButton;
class QTreeWidget;
class frmMain;

// File > Restore Backup...: the backups of the database the program works on, newest first, with
// the date, time, what each came before and its size. Restore puts the chosen one in the
// database's place (after asking); the main window then reads its lists, status rows and title
// again. Works by keyboard: the list has the focus, Enter restores, Esc closes.
class frmRestoreBackup : public QDialog {
    Q_OBJECT

public:
    frmRestoreBackup(const QString& databaseFile, QWidget* parent = nullptr);

    // The File menu's "mnuNew_RestoreBackup".
    static void registerCommand();
    // The whole command on the main window: the list, the question, the restore, the reload.
    static void run(frmMain& window);

    // The backup chosen when the window was accepted.
    const tv::BackupEntry* chosen() const;

    QTreeWidget* lstBackups = nullptr;
    QPushButton* cmdRestore = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void accept() override;

private:
    QString m_databaseFile;
    QVector<tv::BackupEntry> m_backups;
    QLabel* m_caption = nullptr;
};
