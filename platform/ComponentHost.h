#pragma once

#include "platform/ComponentInterface.h"

#include <QHash>
#include <QString>
#include <memory>

class QLibrary;

namespace tv {

// Finds, loads and keeps the component libraries of the program's "components" folder and
// creates their objects by class name ("<Component>.<Class>"). Only names of letters, digits
// and underscores are accepted, and libraries load from that one folder only: a link in it that
// leads elsewhere is refused. Loaded libraries stay loaded for the life of the process, since
// their objects may outlive any one call.
class ComponentHost {
public:
    static ComponentHost& instance();

    // The folder searched; <program folder>/components unless set.
    QString componentsFolder() const;
    void setComponentsFolder(const QString& folder);

    // Creates an object of the class; null when the name is refused, the library is missing or
    // broken, or it has no such class. `why` receives the reason.
    std::unique_ptr<ComponentObject> create(const QString& className, QString* why = nullptr);
    std::unique_ptr<clsCalculate> createCalculate(const QString& className, QString* why = nullptr);
    std::unique_ptr<clsValidate> createValidate(const QString& className, QString* why = nullptr);

    // A component compiled into the program, found before the folder is searched; a null
    // factory removes it. Tests use it for components with scripted answers.
    void registerBuiltIn(const QString& component, tv_create_component_fn factory);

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

    ComponentHost() = default;
    ~ComponentHost();
    Lookup lookUp(const QString& component) const;
    QLibrary* load(const QString& component, QString* why);

    QString m_folder;
    QHash<QString, QLibrary*> m_libraries;  // by library file
    QHash<QString, tv_create_component_fn> m_builtIn;
};

} // namespace tv
