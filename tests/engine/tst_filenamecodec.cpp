// File names that are not valid UTF-8 survive the way through a QString under a UTF-8 locale.
#include "engine/CFileNameCodec.h"

#include <QFile>
#include <QTest>
#include <QTextDecoder>
#include <QTextEncoder>

class TestFileNameCodec : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
};

void TestFileNameCodec::initTestCase()
{
    CFileNameCodec::install();
    QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8 keeping bytes"));
}

void TestFileNameCodec::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); // what a person sees: valid UTF-8 reads as UTF-8

    QTest::newRow("ASCII") << QByteArray("scene.vxc") << QStringLiteral("scene.vxc");
    QTest::newRow("UTF-8") << QByteArray("Caf\xC3\xA9 \xF0\x9F\x8E\xB5.vxc") << QStringLiteral("Café 🎵.vxc");
    QTest::newRow("Latin-1 byte") << QByteArray("Caf\xE9.vxc") << QStringLiteral("Caf\xDCE9.vxc");
    QTest::newRow("lone 0xFF") << QByteArray("\xFF") << QString(QChar(0xDCFF));
    QTest::newRow("cut sequence") << QByteArray("a\xE2\x82") << QString(QStringLiteral("a") + QChar(0xDCE2) + QChar(0xDC82));
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QString(QString(QChar(0xDCC0)) + QChar(0xDCAF));
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80")
                                       << QString(QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80));
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80")
                                     << QString(QString(QChar(0xDCF4)) + QChar(0xDC90) + QChar(0xDC80) + QChar(0xDC80));
    QByteArray every;
    for (int b = 1; b < 256; ++b)
        every.append(char(b));
    QTest::newRow("every byte") << every << QString();
}

void TestFileNameCodec::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    const QString decoded = QFile::decodeName(bytes);
    if (!text.isNull())
        QCOMPARE(decoded, text);
    QCOMPARE(QFile::encodeName(decoded), bytes);

    // Streams (a QTextStream on a log, for example) give the codec pieces of any size. A
    // stream holds back a sequence cut at the end of a piece until the next piece comes,
    // so one more character follows.
    const QByteArray stream = bytes + '/';
    for (int piece = 1; piece <= 3; ++piece) {
        QTextDecoder decoder(QTextCodec::codecForLocale());
        QTextEncoder encoder(QTextCodec::codecForLocale());
        QString streamed;
        for (int i = 0; i < stream.size(); i += piece)
            streamed += decoder.toUnicode(stream.constData() + i, qMin(piece, stream.size() - i));
        QCOMPARE(streamed, decoded + '/');
        QByteArray encoded;
        for (int i = 0; i < decoded.size(); i += piece)
            encoded += encoder.fromUnicode(decoded.constData() + i, qMin(piece, decoded.size() - i));
        QCOMPARE(encoded, bytes);
    }
}

QTEST_GUILESS_MAIN(TestFileNameCodec)
#include "tst_filenamecodec.moc"
