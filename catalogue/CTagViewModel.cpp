/*
 * Holds one tag entry for QML: its name, its score and whether it is selected. Each setter stores
 * a value and emits its notify signal only when the value differs from the stored one, so repeated
 * writes do not wake bindings. isReservedWord tells the state and type words apart from tags a
 * scene carries.
 */
#include "catalogue/CTagViewModel.h"

#include <QStringList>

CTagViewModel::CTagViewModel() = default;

CTagViewModel::CTagViewModel(const QString &name, float score)
    : m_name(name)
    , m_score(score)
{
}

QString CTagViewModel::name() const { return m_name; }
float CTagViewModel::score() const { return m_score; }
bool CTagViewModel::selected() const { return m_selected; }

void CTagViewModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

void CTagViewModel::setScore(float score)
{
    if (m_score == score)
        return;
    m_score = score;
    Q_EMIT scoreChanged();
}

void CTagViewModel::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    Q_EMIT selectedChanged();
}

bool CTagViewModel::isReservedWord(const QString &word)
{
    // The list is built on the first call and reused afterwards; contains() compares
    // case-sensitively, so "official" is not reserved.
    static const QStringList reserved = {
        QStringLiteral("Official"),      QStringLiteral("User"),
        QStringLiteral("Background"),    QStringLiteral("Foreground"),
        QStringLiteral("Postprocessing"), QStringLiteral("Transition"),
        QStringLiteral("Standalone"),    QStringLiteral("NoRelicensing"),
        QStringLiteral("Selected"),      QStringLiteral("NotSelected"),
    };
    return reserved.contains(word);
}
