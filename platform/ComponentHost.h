#pragma once

#include "platform/ComponentInterface.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class QLibrary;

namespace tv {

// Finds, loads and keeps the component libraries of the program's "components" folder and
// creates their objects by class name ("<Component>.<Class>"). Only names of letters, digits
// and underscores are accepted, and libraries load from that one folder only: a link in it that
// leads elsewhere is refused, and so is the folder itself when it leads out of the folder that
// holds it. Loaded libraries stay loaded for the life of the process, since their objects may
// outlive any one call.
//
// A library is tried in a child process (the test program beside the program) before it is
// loaded here: loaded, asked its version, made to create its two objects, within a time limit.
// One that crashes, hangs or lacks an entry point is refused with the reason, and never loaded
// into the program. A library that passed is remembered by path and a hash of its content, so
// the child runs once per new library, whatever its size and time.
class ComponentHost {
public:
    static ComponentHost& instance();

    // The folder searched; <program folder>/components unless set.
    QString componentsFolder() const;
    void setComponentsFolder(const QString& folder);

    // Creates an object of the class; null when the name is refused, the library is missing or
    // broken, it has no such class, or its factory throws. `why` receives the reason. The kind of
    // the object is checked by createCalculate and createValidate.
    std::unique_ptr<ComponentObject> create(const QString& className, QString* why = nullptr);
    std::unique_ptr<clsCalculate> createCalculate(const QString& className, QString* why = nullptr);
    std::unique_ptr<clsValidate> createValidate(const QString& className, QString* why = nullptr);

    // A component compiled into the program, found before the folder is searched; a null
    // factory removes it. Tests use it for components with scripted answers.
    void registerBuiltIn(const QString& component, tv_create_component_fn factory);

    // The program that tries a library out of process; "tallyvane-probe" beside the program
    // unless set.
    QString probeProgram() const;
    void setProbeProgram(const QString& program);
    // How long the try may take, in milliseconds; 10 seconds unless set (0 restores that).
    int probeTimeLimit() const;
    void setProbeTimeLimit(int milliseconds);
    // Where passed libraries are remembered between runs: `recall` answers what `remember`
    // stored under a key. Unset, they are remembered for this process only.
    using ProbeRecall = std::function<QString(const QString& key)>;
    using ProbeRemember = std::function<void(const QString& key, const QString& stamp)>;
    void setProbeMemory(ProbeRecall recall, ProbeRemember remember);
    // Why the try refused the component's library as it is now ("it stopped the test program
    // (signal 11)"); empty when it passed, was not made, or there is no such library.
    QString probeRefusal(const QString& component) const;

    // Why the components folder is refused: it leads (through a link) out of the folder that
    // holds it. Empty when it does not, or when it is not there.
    QString folderRefusal() const;
    // Where the components folder leads: its canonical path, empty when it is not there.
    QString folderTarget() const;

    // [A-Za-z0-9_]+
    static bool isValidName(const QString& name);
    // The library file that would be loaded for the component, as its canonical path; empty when
    // none is there or when it leads (through a link) outside the components folder.
    QString libraryFile(const QString& component) const;
    // True when the folder is there and simply holds no library of that (valid) name; false for
    // a refused name, a missing folder or a library that is there but refused.
    bool isAbsent(const QString& component) const;

private:
    struct Lookup {
        QString file;         // canonical path of the library to load
        QString refusal;      // why there is no file
        bool absent = false;  // the folder holds nothing of the component's names
    };

    struct Verdict {
        QString stamp;    // interface version and content hash of the library tried
        QString refusal;  // empty when it passed
    };

    ComponentHost() = default;
    ~ComponentHost();
    Lookup lookUp(const QString& component) const;
    QLibrary* load(const QString& component, QString* why);
    // Tries the library out of process unless a pass of this very file is remembered; answers
    // the refusal, empty when it passed.
    QString probe(const QString& file);

    QString m_folder;
    QString m_probeProgram;
    int m_probeTimeLimit = 0;
    ProbeRecall m_recall;
    ProbeRemember m_remember;
    QHash<QString, Verdict> m_verdicts;  // by library file
    QHash<QString, QLibrary*> m_libraries;  // by library file
    QHash<QString, tv_create_component_fn> m_builtIn;
};

} // namespace tv
