#include "engine/CFileNameCodec.h"

namespace {

const int kUtf8Mib = 106;
const ushort kEscapeBase = 0xDC00; // a kept byte b (0x80..0xFF) is U+DC00 + b

// The length of the UTF-8 sequence that lead starts, and the bits it contributes; 0 when
// lead cannot start one (a continuation byte, or a lead of an overlong or too large form).
int sequenceLength(uchar lead, uint *bits)
{
    if (lead >= 0xC2 && lead <= 0xDF) {
        *bits = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        *bits = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        *bits = lead & 0x07;
        return 4;
    }
    return 0;
}

bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes the sequence of length n at p into *codePoint; false for an overlong form, a
// surrogate or a value beyond U+10FFFF, which strict UTF-8 does not allow.
bool decodeSequence(const uchar *p, int n, uint bits, uint *codePoint)
{
    uint value = bits;
    for (int k = 1; k < n; ++k) {
        if (!isContinuation(p[k]))
            return false;
        value = (value << 6) | (p[k] & 0x3F);
    }
    static const uint smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[n] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return false;
    *codePoint = value;
    return true;
}

void appendUtf8(QByteArray *out, uint codePoint)
{
    if (codePoint < 0x80) {
        out->append(char(codePoint));
    } else if (codePoint < 0x800) {
        out->append(char(0xC0 | (codePoint >> 6)));
        out->append(char(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out->append(char(0xE0 | (codePoint >> 12)));
        out->append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        out->append(char(0x80 | (codePoint & 0x3F)));
    } else {
        out->append(char(0xF0 | (codePoint >> 18)));
        out->append(char(0x80 | ((codePoint >> 12) & 0x3F)));
        out->append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        out->append(char(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

void CFileNameCodec::install()
{
    static CFileNameCodec *const codec = new CFileNameCodec; // Qt owns registered codecs
    QTextCodec *current = QTextCodec::codecForLocale();
    if (current && current->mibEnum() == kUtf8Mib)
        QTextCodec::setCodecForLocale(codec);
}

QByteArray CFileNameCodec::name() const
{
    return QByteArrayLiteral("UTF-8 keeping bytes");
}

int CFileNameCodec::mibEnum() const
{
    return -kUtf8Mib; // not a registered character set of its own
}

QString CFileNameCodec::convertToUnicode(const char *in, int length, ConverterState *state) const
{
    // A sequence cut off at the end of a chunk waits in the state for the next chunk.
    QByteArray bytes;
    if (state && state->remainingChars > 0) {
        for (int k = 0; k < state->remainingChars; ++k)
            bytes.append(char(state->state_data[k]));
        state->remainingChars = 0;
    }
    bytes.append(in, length);
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const int n = bytes.size();

    QString out;
    out.reserve(n);
    int i = 0;
    while (i < n) {
        uint bits = 0;
        const int len = p[i] < 0x80 ? 1 : sequenceLength(p[i], &bits);
        uint codePoint = p[i];
        if (len > 1 && i + len > n && state) {
            bool prefix = true;
            for (int k = i + 1; k < n; ++k)
                prefix = prefix && isContinuation(p[k]);
            if (prefix) {
                for (int k = i; k < n; ++k)
                    state->state_data[k - i] = p[k];
                state->remainingChars = n - i;
                break;
            }
        }
        if (len == 1) {
            out.append(QChar(ushort(codePoint)));
        } else if (len > 1 && i + len <= n && decodeSequence(p + i, len, bits, &codePoint)) {
            if (QChar::requiresSurrogates(codePoint)) {
                out.append(QChar(QChar::highSurrogate(codePoint)));
                out.append(QChar(QChar::lowSurrogate(codePoint)));
            } else {
                out.append(QChar(ushort(codePoint)));
            }
        } else {
            out.append(QChar(ushort(kEscapeBase + p[i]))); // kept as it is
            i += 1;
            continue;
        }
        i += len;
    }
    return out;
}

QByteArray CFileNameCodec::convertFromUnicode(const QChar *in, int length, ConverterState *state) const
{
    // A surrogate pair cut off at the end of a chunk waits in the state for the next chunk.
    QVector<ushort> units;
    units.reserve(length + 1);
    if (state && state->remainingChars > 0) {
        units.append(ushort(state->state_data[0]));
        state->remainingChars = 0;
    }
    for (int k = 0; k < length; ++k)
        units.append(in[k].unicode());

    QByteArray out;
    out.reserve(units.size() * 3);
    for (int k = 0; k < units.size(); ++k) {
        const ushort unit = units.at(k);
        if (QChar::isHighSurrogate(unit)) {
            if (k + 1 < units.size() && QChar::isLowSurrogate(units.at(k + 1))) {
                appendUtf8(&out, QChar::surrogateToUcs4(unit, units.at(k + 1)));
                ++k;
            } else if (k + 1 == units.size() && state) {
                state->state_data[0] = unit;
                state->remainingChars = 1;
            } else {
                out.append('?');
                if (state)
                    ++state->invalidChars;
            }
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            out.append(char(unit - kEscapeBase));
        } else if (QChar::isLowSurrogate(unit)) {
            out.append('?');
            if (state)
                ++state->invalidChars;
        } else {
            appendUtf8(&out, unit);
        }
    }
    return out;
}
