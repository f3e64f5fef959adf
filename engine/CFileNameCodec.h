#pragma once

#include <QTextCodec>

// The locale codec of the programs when the system locale is UTF-8: UTF-8, except that a
// byte which is not part of a valid UTF-8 sequence becomes the lone surrogate U+DC80..U+DCFF
// and turns back into the same byte when encoded. Qt turns file names into text with the
// locale codec; with plain UTF-8 a name holding such a byte (written under another code
// page, for example) decodes to U+FFFD and no longer names the file, so it could be neither
// listed nor opened. With this codec every file name survives the way through a QString.
class CFileNameCodec : public QTextCodec
{
public:
    // Makes the codec the locale codec when the locale's own codec is UTF-8; any other
    // locale codec already maps file names both ways and stays. Safe to call more than once.
    static void install();

    QByteArray name() const override;
    int mibEnum() const override;

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override;
    QByteArray convertFromUnicode(const QChar *in, int length, ConverterState *state) const override;

private:
    CFileNameCodec() = default;
};
