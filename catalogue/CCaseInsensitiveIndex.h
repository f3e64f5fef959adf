#pragma once

#include <QChar>
#include <QMultiHash>
#include <QString>

// Positions (row numbers, list indexes) filed under a text, found again by a text that
// equals it ignoring case exactly as QString::compare(..., Qt::CaseInsensitive) decides.
//
// Only a hash of the folded text is kept, not the text: the owner says what text lives
// at a position, and every candidate is checked against it, so a hash collision never
// gives a wrong answer. That keeps the index small (a few words per position) for
// catalogues of a hundred thousand paths.
class CCaseInsensitiveIndex
{
public:
    // The hash of text folded one code point at a time, as the case-insensitive
    // comparison folds it: texts that compare equal ignoring case hash alike.
    static uint hash(const QString &text)
    {
        uint h = uint(text.size());
        const QChar *p = text.constData();
        for (int i = 0; i < text.size(); ++i) {
            uint c = p[i].unicode();
            if (QChar::isLowSurrogate(c) && i > 0 && p[i - 1].isHighSurrogate())
                c = QChar::surrogateToUcs4(p[i - 1], p[i]);
            h = h * 31u + QChar::toCaseFolded(c);
        }
        return h;
    }

    void clear() { m_positions.clear(); }
    void reserve(int size) { m_positions.reserve(size); }
    void insert(const QString &text, int position) { m_positions.insert(hash(text), position); }

    // The smallest position filed under a text equal to text ignoring case for which
    // accept(position) holds; -1 when there is none. textAt(position) gives the text filed
    // there now.
    template <class TextAt, class Accept>
    int first(const QString &text, TextAt textAt, Accept accept) const
    {
        int found = -1;
        const uint key = hash(text);
        for (auto it = m_positions.constFind(key); it != m_positions.cend() && it.key() == key; ++it) {
            const int position = it.value();
            if ((found < 0 || position < found) && accept(position)
                && textAt(position).compare(text, Qt::CaseInsensitive) == 0)
                found = position;
        }
        return found;
    }

    // Every such position, in the order of the visit (not sorted).
    template <class TextAt, class Visit>
    void forEach(const QString &text, TextAt textAt, Visit visit) const
    {
        const uint key = hash(text);
        for (auto it = m_positions.constFind(key); it != m_positions.cend() && it.key() == key; ++it) {
            if (textAt(it.value()).compare(text, Qt::CaseInsensitive) == 0)
                visit(it.value());
        }
    }

private:
    QMultiHash<uint, int> m_positions;
};
