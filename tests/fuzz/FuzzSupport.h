#pragma once

// Shared by the fuzz targets: a scratch folder per process, the input written to a
// file there (the loaders take paths), and the check that turns a broken property into
// a crash the fuzzer keeps.

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace FuzzSupport {

// Creates the application object (offscreen) and the scratch folder; call once from
// LLVMFuzzerInitialize.
void start(int *argc, char ***argv);

// The process's scratch folder, with a trailing "/"; removed when the process ends.
QString scratch();

// Writes data to scratch() + name (replacing it) and returns the path.
QString writeInput(const QString &name, const uint8_t *data, size_t size);

// Whether JSON text holds an object key with a NUL character at any depth. Qt's JSON
// writer cuts such a key short, so it cannot come back from a save as it was read; the
// round-trip properties leave unknown keys out for such input.
bool hasKeyWithNul(const QByteArray &json);
bool hasKeyWithNul(const QJsonValue &value);

// Ends the process with a message when a property does not hold.
void require(bool condition, const char *property);

} // namespace FuzzSupport
