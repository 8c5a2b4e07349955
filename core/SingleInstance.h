#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace tv {

class FileLock;

// One running copy per user and program version. The first copy holds a lock on a file in the
// user's runtime folder and listens on a local socket of the same name; a later copy finds the
// lock taken, asks the first one through the socket to come to the front, and ends.
// On Unix the socket is a plain local socket, so a start needs no network library.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The name defaults to mutexName(); the folder to the user's runtime folder.
    explicit SingleInstance(const QString& name = {}, const QString& folder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Program title, "-", version with points, "_APPLICATION_MUTEX": Tallyvane-3.1.8_APPLICATION_MUTEX.
    static QString mutexName();

    // True when another copy already runs. Otherwise this copy takes the lock, starts listening
    // for later copies and answers false.
    bool IsAppInstance();
    // Asks the running copy to bring its window to the front; answers whether the request was
    // delivered.
    bool SetFocusToApplication(int timeoutMs = 2000);
    // Releases the lock and stops listening.
    void EndApp();

    bool holdsLock() const;
    QString lockFile() const;
    QString serverName() const;

    // Brings the program's window to the front: the active modal dialog, else a visible top-level
    // window titled with the program title, else the first visible top-level window.
    static void raiseProgramWindow();

signals:
    // A later copy asked this one to come to the front.
    void raiseRequested();

private:
    class Listener;

    QString m_name;
    QString m_folder;
    std::unique_ptr<FileLock> m_lock;
    std::unique_ptr<Listener> m_listener;
};

} // namespace tv
