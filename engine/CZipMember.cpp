/*
 * Reads and rewrites ZIP members through QuaZip and the minizip calls beneath it. OpenForReading
 * opens an archive and refuses one whose directory lists more than MaxMembers entries. StoredName,
 * DataRange, CopyProblem and CopyStored act on the archive's current member, so the caller
 * positions it first with goToFirstFile, goToNextFile or Find. CopyProblem and DataRange let a
 * caller vet every member before writing. CopyStored then copies a member's compressed bytes in
 * raw mode, with its CRC, dates, attributes, extra fields and comment, without recompressing.
 * Write adds a new member from bytes held in memory.
 */
#include "engine/CZipMember.h"

#include <QFileDevice>

#include <limits>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <unzip.h>
#include <zip.h>

namespace {

// The caller must make sure at + 1 lies inside bytes; bytes 0x34 0x12 give 0x1234.
quint16 littleEndian16(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes.at(at)) | quint8(bytes.at(at + 1)) << 8);
}

// Extra fields without their zip64 block: the writer adds its own where the sizes need
// one, and two would contradict each other. A damaged tail is kept as it is.
QByteArray withoutZip64Block(const QByteArray &extra)
{
    QByteArray kept;
    int at = 0;
    while (at + 4 <= extra.size()) {
        const int length = 4 + littleEndian16(extra, at + 2);
        // A block claiming more bytes than remain ends the walk; the last line appends that tail
        // unchanged.
        if (at + length > extra.size())
            break;
        if (littleEndian16(extra, at) != 0x0001)
            kept.append(extra.mid(at, length));
        at += length;
    }
    // Also keeps a trailing fragment of fewer than 4 bytes.
    return kept + extra.mid(at);
}

// The central-directory entry of the current member, with its name, extra field and comment as raw
// bytes.
struct StoredMember
{
    unz_file_info64 info {};
    QByteArray name;
    QByteArray extra;
    QByteArray comment;
};

// The first call only learns the three sizes; the second fills buffers of exactly those sizes.
bool readStoredMember(unzFile zip, StoredMember *member)
{
    unz_file_info64 &info = member->info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // Each field is 16 bits wide in the archive.
    member->name = QByteArray(int(info.size_filename), '\0');
    member->extra = QByteArray(int(info.size_file_extra), '\0');
    member->comment = QByteArray(int(info.size_file_comment), '\0');
    return unzGetCurrentFileInfo64(zip, &info, member->name.data(), uLong(member->name.size()),
                                   member->extra.data(), uLong(member->extra.size()),
                                   member->comment.data(), uLong(member->comment.size()))
        == UNZ_OK;
}

} // namespace

// The member gets read and write permission for the owner and read permission for group and
// others. The result is true only when every byte was written and closing the member reported no
// error.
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

bool CZipMember::OpenForReading(QuaZip *zip)
{
    // On either failure the archive is left closed, so a caller never holds a half-opened source.
    if (!zip->open(QuaZip::mdUnzip))
        return false;
    unz_global_info64 global {};
    if (unzGetGlobalInfo64(zip->getUnzFile(), &global) != UNZ_OK || global.number_entry > quint64(MaxMembers)) {
        zip->close();
        return false;
    }
    return true;
}

// Returns the raw stored bytes without decoding, or empty on failure; callers compare them byte
// for byte with a UTF-8 name.
QByteArray CZipMember::StoredName(QuaZip *zip)
{
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(zip->getUnzFile(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return QByteArray();
    QByteArray name(int(info.size_filename), '\0'); // the field is 16 bits wide
    if (unzGetCurrentFileInfo64(zip->getUnzFile(), &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0)
        != UNZ_OK)
        return QByteArray();
    return name;
}

// start and length are zeroed first, so a failure leaves 0. length is set before the open, so it
// is known even for a member that cannot be opened.
bool CZipMember::DataRange(QuaZip *zip, qint64 *start, qint64 *length)
{
    unzFile file = zip->getUnzFile();
    unz_file_info64 info {};
    *start = 0;
    *length = 0;
    if (unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    *length = qint64(qMin<ZPOS64_T>(info.compressed_size, ZPOS64_T(std::numeric_limits<qint64>::max() / 4)));
    int method = 0;
    int level = 0;
    // Opening reads the local header, which says where the data starts.
    if (unzOpenCurrentFile2(file, &method, &level, 1) != UNZ_OK)
        return false;
    *start = qint64(unzGetCurrentFileZStreamPos64(file));
    unzCloseCurrentFile(file);
    return true;
}

// Returns empty when the member can be copied as stored. The name in a message is percent-encoded
// except for slash and space, so odd bytes show as %XX.
QString CZipMember::CopyProblem(QuaZip *zip)
{
    StoredMember member;
    if (!readStoredMember(zip->getUnzFile(), &member))
        return QStringLiteral("a member's entry cannot be read");
    const QString shown = QString::fromLatin1(member.name.toPercentEncoding("/ "));
    // Bit 0 of the member's flag word marks it as encrypted, and such a member is refused.
    if (member.info.flag & 1)
        return QStringLiteral("the member %1 is encrypted").arg(shown);
    // The name and comment reach zipOpenNewFileInZip4_64 as C strings, so a NUL byte would cut
    // them short.
    if (member.name.contains('\0') || member.comment.contains('\0'))
        return QStringLiteral("the name or comment of the member %1 holds a NUL byte, which cannot be written back")
            .arg(shown);
    return QString();
}

bool CZipMember::CopyStored(QuaZip *source, QuaZip *target)
{
    // The check is repeated, so CopyStored refuses such a member even when the caller did not vet
    // it.
    if (!CopyProblem(source).isEmpty())
        return false;
    unzFile in = source->getUnzFile();
    StoredMember member;
    int method = 0;
    int level = 0;
    // method and level receive the stored compression, which the new entry reuses so the raw bytes
    // stay valid.
    if (!readStoredMember(in, &member) || unzOpenCurrentFile2(in, &method, &level, 1) != UNZ_OK)
        return false;
    const unz_file_info64 &info = member.info;
    // Called with no buffer it returns the local extra field's size; a negative value is an error.
    const int localSize = unzGetLocalExtrafield(in, nullptr, 0);
    QByteArray localExtra(qMax(localSize, 0), '\0');
    if (localSize < 0 || unzGetLocalExtrafield(in, localExtra.data(), unsigned(localExtra.size())) != localSize) {
        unzCloseCurrentFile(in);
        return false;
    }
    localExtra = withoutZip64Block(localExtra);
    const QByteArray centralExtra = withoutZip64Block(member.extra);

    zip_fileinfo stored {};
    stored.tmz_date = {info.tmu_date.tm_sec, info.tmu_date.tm_min, info.tmu_date.tm_hour,
                       info.tmu_date.tm_mday, info.tmu_date.tm_mon, info.tmu_date.tm_year};
    stored.dosDate = info.dosDate;
    stored.internal_fa = info.internal_fa;
    stored.external_fa = info.external_fa;
    // A size that does not fit the 32-bit header fields, such as a 5 GB member, makes the new
    // entry zip64.
    const int zip64 = info.uncompressed_size >= 0xffffffffu || info.compressed_size >= 0xffffffffu;
    zipFile out = target->getZipFile();
    // Raw mode takes the bytes as they are; the UTF-8 bit and the version are carried over from
    // the source entry.
    if (zipOpenNewFileInZip4_64(out, member.name.constData(), &stored, localExtra.constData(),
                                uInt(localExtra.size()), centralExtra.constData(), uInt(centralExtra.size()),
                                member.comment.isEmpty() ? nullptr : member.comment.constData(), method, level,
                                1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, info.version,
                                info.flag & ZIP_ENCODING_UTF8, zip64)
        != ZIP_OK) {
        unzCloseCurrentFile(in);
        return false;
    }
    bool ok = true;
    ZPOS64_T copied = 0;
    char buffer[64 * 1024];
    // Copies in 64 KB pieces until the stored compressed size is reached: a 150 KB member takes
    // pieces of 64, 64 and 22 KB. A read of 0 or less ends the copy with failure.
    while (ok && copied < info.compressed_size) {
        const int n = unzReadCurrentFile(in, buffer, sizeof buffer);
        ok = n > 0 && zipWriteInFileInZip(out, buffer, unsigned(n)) == ZIP_OK;
        copied += ZPOS64_T(qMax(n, 0));
    }
    unzCloseCurrentFile(in);
    // In raw mode the CRC and size of the uncompressed content are the ones given here.
    return zipCloseFileInZipRaw64(out, info.uncompressed_size, info.crc) == ZIP_OK && ok;
}

// On success the archive stays at the match, ready for reading; names compare byte for byte, so
// case matters.
bool CZipMember::Find(QuaZip *zip, const QByteArray &name)
{
    for (bool more = zip->goToFirstFile(); more; more = zip->goToNextFile()) {
        if (StoredName(zip) == name)
            return true;
    }
    return false;
}
