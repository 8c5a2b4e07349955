#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsFTP;

// "Submit Datafile": uploads one file (as a rule a certified-data export file) to the state's
// FTP server with the five FTP settings, which "&Advanced.." shows and lets the user change,
// together with the server's TLS requirement, a certificate file to trust and, for a server that
// refuses renames, whether files go straight under their final name. The password is kept
// in the SecretStore, masked on screen and never logged. The transfer runs off the window thread,
// so the window keeps painting and its Cancel button stops the upload.
class frmTransfer : public QDialog {
    Q_OBJECT

public:
    explicit frmTransfer(QWidget* parent = nullptr);

    // "&Upload Certified Data" opens it through the launch target "frmTransfer".
    static void registerScreen();

    // Used when "FTPServer" holds nothing: a placeholder to be replaced by the state's server.
    static QString defaultServer();
    // The question's short name of a path: the text after its fourth separator (the whole path
    // when it has fewer than four), found as the upload question always has.
    static QString displayName(const QString& path, QChar separator);

    void LoadParameters();
    void SaveParameters();
    bool ExportFile(const QString& path);

    void cmdSelectFile_Click();
    void cmdConfigure_Click();
    void cmdOkFTP_Click();
    void cmdCancelFTP_Click();

    bool expanded() const;
    bool uploading() const { return m_running != nullptr; }
    // Servers the user allowed plain FTP for, after the warning that the password travels in clear.
    QStringList plainServers() const { return m_plainServers; }
    // Servers that refuse renames and that the user let take files straight under their final
    // name, after the warning that a broken upload may leave a partial file there.
    QStringList directServers() const { return m_directServers; }
    bool parametersChanged() const { return m_changed; }

    QLabel* Label1 = nullptr;
    QLineEdit* txtExportMDB = nullptr;
    QPushButton* cmdSelectFile = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdConfigure = nullptr;
    QLabel* lblStatus = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtServer = nullptr;
    QLineEdit* txtDirectory = nullptr;
    QLineEdit* txtPort = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkRequireTls = nullptr;
    QCheckBox* chkRename = nullptr;  // off only for servers that take files straight
    QLineEdit* txtCaFile = nullptr;
    QPushButton* cmdCancelUpload = nullptr;  // shown while an upload runs
    QPushButton* cmdOkFTP = nullptr;
    QPushButton* cmdCancelFTP = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFace(bool expanded);
    void showStatus(const QString& text);
    void fitStatus();
    void CheckParameters();
    void showStoredValues();
    void enableCommands();
    bool plainAllowed(const QString& server) const;
    bool confirmPlain(const QString& server);
    bool directAllowed(const QString& server) const;
    // Asks before files go straight to `server`; the text says it refuses renames only where one was refused.
    bool confirmDirect(const QString& server);
    // Remembers whether `server` refused the last rename asked of it.
    void noteRenameRefused(const QString& server, bool refused);
    // One upload off the window thread; false with `error` (and `renameRefused`) when it failed.
    bool send(const QString& path, bool direct, QString* error, bool* renameRefused);
    bool askForRealServer();
    void setUploading(clsFTP* running);

    QString m_server;
    QString m_directory;
    QString m_username;
    QString m_password;
    qint32 m_port = 21;
    QString m_caFile;
    QStringList m_plainServers;
    QStringList m_directServers;
    QStringList m_renameRefusers;  // servers whose last rename was refused
    clsFTP* m_running = nullptr;
    QWidget* m_statusArea = nullptr;  // scrolls lblStatus where its text is taller than the screen has room for
    bool m_changed = false;
    bool m_filling = false;
};
