#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes a shell script to path ("#!/bin/sh", then body) that its owner may run: a
// stand-in for a program the front-ends start. False when it cannot be written or made
// runnable.
inline bool writeShellScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\n" + body);
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}
