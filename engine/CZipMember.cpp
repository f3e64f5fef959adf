#include "engine/CZipMember.h"

#include <QFileDevice>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

bool CZipMember::Write(QuaZip *zip, const QString &name, const QByteArray &data, const QDateTime &time)
{
    QuaZipNewInfo info(name);
    info.dateTime = time;
    info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    QuaZipFile member(zip);
    if (!member.open(QIODevice::WriteOnly, info))
        return false;
    const bool written = member.write(data) == data.size();
    member.close();
    return written && member.getZipError() == ZIP_OK;
}
