#pragma once

#include <QString>

// What the program asks of its keyring module (libtvkeyring beside the program), the one part that
// links the keyring library; SecretStore loads it the first time a running session bus could answer.
namespace tv::keyring {

// Raised whenever the interface below changes, so a module left from another build is refused.
constexpr int kInterfaceVersion = 1;
constexpr const char* kModuleName = "tvkeyring";
constexpr const char* kEntry = "tv_keyring_functions";

// Each waits for the keyring's answer in an event loop, at most a few seconds; no answer in time
// counts as a failure. The caller runs each call as a wait (tv::WaitScope).
struct Functions {
    // True with the value when the keyring holds one under the name.
    bool (*read)(const QString& service, const QString& name, QString* value);
    bool (*write)(const QString& service, const QString& name, const QString& value);
    void (*remove)(const QString& service, const QString& name);
};

// Null when the module was built for another version of this interface.
using Entry = const Functions* (*)(int interfaceVersion);

}  // namespace tv::keyring
