#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class CCfg;

// What the Configuration window lets a person do with each setting, in one place: the
// page it sits on, the range its control covers, its default, and what is wrong with the
// value held now (a value outside the control's range, a shortest time on a scene above
// the longest) together with the one-click fixes offered for it.
//
// A value the controls cannot reach is kept exactly as stored: the window shows it with
// its problem until the person picks a fix or sets another value. Nothing here saves the
// configuration; changes reach the file at the usual moments.
//
// Values are handled as the main view model's properties show them (percentages as
// percent, times in seconds), read and written through those properties, so that their
// conversions and change signals stay in the view model.
class CSettingRules
{
    Q_DECLARE_TR_FUNCTIONS(CSettingRules)

public:
    // The pages of settings, in the window's order.
    static QStringList pages();
    // The settings on page, in the window's order; every page's for an empty name.
    static QStringList keys(const QString &page = QString());
    // For each numeric setting, key -> {from, to, step, decimals, unit}: what its control covers.
    static QVariantMap ranges();

    // True when the render size is a width and height in pixels rather than a share of
    // the window. Only the view in use is checked against its range.
    static bool renderTargetFixed(const CCfg &cfg);

    // Gives every setting on page (every page for an empty name) the value of a fresh
    // configuration. The caller announces what changed.
    static void resetToDefaults(CCfg *cfg, const QString &page);

    // key -> {message, fixes: [{id, label}]} for each setting with a problem, read from
    // viewModel's properties.
    static QVariantMap problems(const QObject *viewModel, const CCfg &cfg);
    // Applies the fix named fixId to key's problem through viewModel's property writers.
    // False when that setting has no such fix now.
    static bool fix(QObject *viewModel, const CCfg &cfg, const QString &key, const QString &fixId);
};
