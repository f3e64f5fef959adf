/*
 * Holds the state the fuzz targets share: one application object and one scratch folder per
 * process, kept in two file-local pointers. start() must run first, since scratch() and
 * writeInput() use the folder it makes. The scratch folder goes in /dev/shm when that can be
 * written to, else in the system temporary folder, and it is deleted when the process exits
 * normally. require() turns a broken property into an abort with a message, and hasKeyWithNul()
 * finds JSON keys that cannot survive a save.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Neither pointer is ever reset to a new object; the application is never deleted, the scratch
// folder only at exit.
QTemporaryDir *gScratch = nullptr;
QGuiApplication *gApplication = nullptr;

void removeScratch()
{
    delete gScratch;
    gScratch = nullptr;
}

} // namespace

namespace FuzzSupport {

void start(int *argc, char ***argv)
{
    // A second call returns at once, keeping one application and one folder.
    if (gApplication)
        return;
    // The variables are set before the application is built, so the platform and the logging rules
    // take effect from the start.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELMOR_NO_DIALOGS", "1");
    // The loaders report unreadable input on the log; millions of lines help nobody.
    qputenv("QT_LOGGING_RULES", "*=false");
    gApplication = new QGuiApplication(*argc, *argv);
    // Every input is written to a file and most are saved again; in memory (/dev/shm)
    // the saves' flushes to disk cost nothing.
    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    gScratch = new QTemporaryDir(base + QStringLiteral("/velmor-fuzz-XXXXXX"));
    require(gScratch->isValid(), "a scratch folder can be made");
    // The QTemporaryDir removes its folder when deleted; std::abort in require() skips atexit
    // handlers, so a broken property leaves the folder behind.
    std::atexit(removeScratch);
}

QString scratch()
{
    // Dereferences gScratch, so start() must have been called.
    return gScratch->path() + QLatin1Char('/');
}

QString writeInput(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = scratch() + name;
    QFile file(path);
    // A failed open or a short write aborts through require() rather than skipping the input.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                      && file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
    require(written, "the input can be written to the scratch folder");
    return path;
}

bool hasKeyWithNul(const QJsonValue &value)
{
    // Arrays are searched element by element and objects key by key, recursing into each value;
    // scalars hold no keys.
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::any_of(array.begin(), array.end(), [](const QJsonValue &item) { return hasKeyWithNul(item); });
    }
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().contains(QChar(0)) || hasKeyWithNul(it.value()))
            return true;
    }
    return false;
}

bool hasKeyWithNul(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    // Text that does not parse gives a null document whose object() is empty, so the answer is
    // false.
    return hasKeyWithNul(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
}

void require(bool condition, const char *property)
{
    if (condition)
        return;
    std::fprintf(stderr, "\n*** property broken: %s\n", property);
    std::fflush(stderr);
    // abort() makes the failure a crash the fuzzer records together with its input.
    std::abort();
}

} // namespace FuzzSupport
