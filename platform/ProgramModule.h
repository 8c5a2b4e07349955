#pragma once

#include <QString>

#include <memory>
#include <mutex>

class QLibrary;

namespace tv {

// A library of the program's own that ships beside it ("lib<name>.so" next to the executable)
// and is loaded the first time it is needed, so that a run that never uses it maps neither it
// nor the libraries it pulls in. It stays loaded for the life of the process; loading is safe
// from any thread.
class ProgramModule {
public:
    explicit ProgramModule(const char* name);
    ~ProgramModule();

    // The entry point, or null with error() saying why (the library is missing, does not load or
    // lacks the symbol).
    void* resolve(const char* symbol);
    QString error() const;

private:
    const char* m_name;
    mutable std::mutex m_mutex;
    std::unique_ptr<QLibrary> m_library;
    QString m_error;
};

}  // namespace tv
