/*
 * Exercises the logger through a CLog object that puts itself in the global gLog while it lives,
 * the free Log and LogError functions that write through it, and the CLogWorkerThread that writes
 * queued lines to the file. Most tests build a CLog in an inner scope and read the file only after
 * that scope ends, because destroying the log drains the queue. Tests that count lines at each
 * step turn on SetFlushEveryLine first. The rows pin the limits the logger keeps: the size at
 * which Open replaces an old file, the number of accepted lines, message and first-error lengths,
 * file-name length and queue depth.
 */
#include "shell/CLog.h"
#include "shell/CLogWorkerThread.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file reads the
// same as an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Splitting "a\nb\n" gives "a", "b" and an empty piece; dropping that trailing piece leaves two
// lines, and an empty or missing file gives none.
QList<QByteArray> linesOf(const QString &path)
{
    QList<QByteArray> lines = readAll(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// QVERIFY inside a void helper only returns from the helper, so after a failure here the calling
// test still runs on, with the failure already recorded.
void writeBytes(const QString &path, qint64 size)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write(QByteArray(int(size), 'x')) == size);
}

} // namespace

class TestLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test. Every test writes the same log.txt in the shared temporary folder,
    // and cleanup removes it so no test sees the previous one's lines.
    void init() { QVERIFY(m_dir.isValid()); m_path = m_dir.filePath(QStringLiteral("log.txt")); }
    void cleanup() { QFile::remove(m_path); }

    // The text holds %s, %d and a bare %, and it must come out literally, so the message is not
    // used as a printf format. Once the scope ends, gLog must be null again.
    void linesHaveTimeStampAndErrorMark()
    {
        {
            CLog log;
            log.Open(m_path);
            log.SetFlushEveryLine();
            QCOMPARE(log.Worker()->objectName(), QStringLiteral("LogWorker"));
            Log(QStringLiteral("plain %s %d 100%"));
            LogError(QStringLiteral("broken"));
        }
        const QList<QByteArray> lines = linesOf(m_path);
        QCOMPARE(lines.size(), 2);
        // The line must start with year-month-day, hour:minute:second with milliseconds, then ":
        // ".
        const QRegularExpression stamp(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}: )"));
        QVERIFY(stamp.match(QString::fromLocal8Bit(lines[0])).hasMatch());
        QVERIFY(lines[0].endsWith(": plain %s %d 100%"));
        // Errors carry an extra "!ERROR! : " between the stamp and the text.
        QVERIFY(lines[1].endsWith(": !ERROR! : broken"));
        QCOMPARE(gLog, nullptr);
    }

    // Lines logged before Open are neither written nor counted, so the count goes from 0 to 1 only
    // after Open.
    void logWithoutOpenWritesAndCountsNothing()
    {
        CLog log;
        Log(QStringLiteral("too early"));
        QCOMPARE(log.AcceptedLines(), 0);
        log.Open(m_path);
        Log(QStringLiteral("now"));
        QCOMPARE(log.AcceptedLines(), 1);
    }

    // Construction alone sets gLog. The destructor must clear it even when Open never ran, or the
    // later Log calls would reach a destroyed object.
    void logNeverOpenedLeavesNoDanglingGlobal()
    {
        {
            CLog log;
            QCOMPARE(gLog, &log);
        }
        QCOMPARE(gLog, nullptr);
        Log(QStringLiteral("after the log is gone")); // must not touch the destroyed log
        LogError(QStringLiteral("after the log is gone"));
    }

    // The rows sit on either side of the limit. A 100000-byte file is kept and appended to; at
    // 100001 bytes Open removes it, so the new file holds only the next line.
    void sizeLimitAtOpen_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("kept");
        QTest::newRow("exactly the limit") << qint64(100000) << true;
        QTest::newRow("one byte over") << qint64(100001) << false;
    }
    void sizeLimitAtOpen()
    {
        QFETCH(qint64, size);
        QFETCH(bool, kept);
        writeBytes(m_path, size);
        {
            CLog log;
            log.Open(m_path);
            QCOMPARE(QFile::exists(m_path), kept);
            Log(QStringLiteral("next"));
        }
        const QByteArray content = readAll(m_path);
        QCOMPARE(content.startsWith("xxxx"), kept);
        QVERIFY(content.endsWith(": next\n"));
    }

    void acceptsAtMost1251LinesErrorsIncluded()
    {
        {
            CLog log;
            log.Open(m_path);
            log.SetFlushEveryLine();
            for (int i = 1; i <= 1300; ++i) {
                if (i % 2)
                    LogError(QString::number(i));
                else
                    Log(QString::number(i));
                // Batches well below the queue limit, each written before the next.
                if (i % 50 == 0)
                    QTRY_COMPARE(linesOf(m_path).size(), qMin(i, 1251));
            }
            QCOMPARE(log.AcceptedLines(), 1251);
        }
        const QList<QByteArray> lines = linesOf(m_path);
        QCOMPARE(lines.size(), 1251);
        QVERIFY(lines.last().endsWith(": !ERROR! : 1251"));
    }

    // The first error text is kept even while the log has no file, and a later error does not
    // replace it.
    void firstErrorTextIsKept()
    {
        CLog log;
        LogError(QStringLiteral("first, before the log was opened"));
        log.Open(m_path);
        LogError(QStringLiteral("second"));
        QCOMPARE(QByteArray(log.FirstError()), QByteArray("first, before the log was opened"));
    }

    // A 600-byte error text is cut to 510 bytes rather than refused.
    void firstErrorTextHolds510Bytes()
    {
        CLog log;
        LogError(QString(600, QLatin1Char('e')));
        QCOMPARE(QByteArray(log.FirstError()), QByteArray(510, 'e'));
    }

    // A 1500-byte message keeps only its first 999 bytes after the stamp.
    void messagesAreCutTo999Bytes()
    {
        {
            CLog log;
            log.Open(m_path);
            Log(QString(1500, QLatin1Char('m')));
        }
        const QList<QByteArray> lines = linesOf(m_path);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].endsWith(": " + QByteArray(999, 'm')));
    }

    void queuedLinesAreWrittenAtDestruction()
    {
        {
            CLog log;
            log.Open(m_path); // no flush per line: everything rides on the final drain
            for (int i = 0; i < 50; ++i)
                Log(QStringLiteral("line %1").arg(i));
        }
        const QList<QByteArray> lines = linesOf(m_path);
        QCOMPARE(lines.size(), 50);
        QVERIFY(lines.last().endsWith(": line 49"));
    }

    // After the first line, the worker's file name is empty. From then on, lines are neither
    // written nor counted, even once the folder exists, so the count stays at 1.
    void missingFolderDisablesWriting()
    {
        const QString path = m_dir.filePath(QStringLiteral("missing/log.txt"));
        CLog log;
        log.Open(path);
        Log(QStringLiteral("one"));
        QCOMPARE(log.Worker()->m_fileName[0], '\0');
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("missing"))));
        Log(QStringLiteral("two")); // the name stays empty until the next Open
        QCOMPARE(log.AcceptedLines(), 1);
        QVERIFY(!QFile::exists(path));
    }

    // The file-name field holds 200 bytes including the terminating NUL.
    void fileNameLimit_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("199 bytes") << 199 << true;
        QTest::newRow("200 bytes") << 200 << false;
        QTest::newRow("250 bytes") << 250 << false;
    }
    // Builds a path of exactly `bytes` local 8-bit bytes by padding the folder with 'n'. For
    // example, a 40-byte folder with 199 bytes gives 159 'n's. Only a name that fits with its
    // terminating NUL gets a worker.
    void fileNameLimit()
    {
        QFETCH(int, bytes);
        QFETCH(bool, accepted);
        const QString folder = m_dir.path() + QLatin1Char('/');
        // The folder must be short enough to leave room for padding in the smallest row.
        QVERIFY(folder.toLocal8Bit().size() < 150);
        const QString path = folder + QString(bytes - folder.toLocal8Bit().size(), QLatin1Char('n'));
        QCOMPARE(path.toLocal8Bit().size(), bytes);
        {
            CLog log;
            log.Open(path);
            QCOMPARE(log.Worker() != nullptr, accepted);
            Log(QStringLiteral("line"));
            QCOMPARE(log.AcceptedLines(), accepted ? 1 : 0);
        }
        QCOMPARE(QFile::exists(path), accepted);
        QFile::remove(path);
    }

    void queueDropsLinesBeyond101()
    {
        CLogWorkerThread worker;
        const QByteArray name = m_path.toLocal8Bit();
        qstrncpy(worker.m_fileName, name.constData(), sizeof worker.m_fileName);
        QVERIFY(worker.OpenFile());
        for (int i = 1; i <= 150; ++i)
            worker.Enqueue(QByteArray::number(i) + '\n');
        worker.start(); // its first drain writes what was queued, then it waits
        // Stop lets the thread leave after its drain. The ten-second wait turns a hang into a
        // failure instead of a blocked run.
        worker.Stop();
        QVERIFY(worker.wait(10000));
        // The file is closed only after the thread has finished, so no write overlaps the close.
        worker.CloseFile();
        const QList<QByteArray> lines = linesOf(m_path);
        QCOMPARE(lines.size(), 101);
        QCOMPARE(lines.last(), QByteArray("101"));
    }

private:
    // One temporary folder serves the whole test object, and every test's file lives in it.
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
