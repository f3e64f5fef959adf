#pragma once

#include <QObject>
#include <QString>

// One entry of the tag list: a tag text, the number of scenes that carried it when the
// program started, and whether it is selected in the tag filter.
//
// The property order (objectName, name, score, selected) fixes the roles that the
// Studio's tag list model generates from it: 257 objectName, 258 name, 259 score,
// 260 selected.
class CTagViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(float score READ score WRITE setScore NOTIFY scoreChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)

public:
    CTagViewModel();
    CTagViewModel(const QString &name, float score);

    QString name() const;
    float score() const;
    bool selected() const;

    void setName(const QString &name);
    void setScore(float score); // compared as a float: NaN always counts as a change
    void setSelected(bool selected);

    // Words that stand for a state or the type of a scene, never for a tag the scene
    // carries: "Official", "User", "Selected", "NotSelected", "NoRelicensing" and the
    // five type names. Exact, case-sensitive comparison.
    static bool isReservedWord(const QString &word);

Q_SIGNALS:
    void nameChanged();
    void selectedChanged();
    void scoreChanged();

private:
    QString m_name;
    bool m_selected = false;
    float m_score = 0.0f;
};
