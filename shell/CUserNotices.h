#pragma once

#include <QObject>
#include <QString>

// The one path by which both programs tell the user about something that went wrong
// (or, rarely, a result worth a word) without stopping them: a failed save, a refused
// package, a recording that produced no video.
//
// Rules:
// - Every failure is logged as an error line with its full text before it is shown, so
//   the log holds it even when no window is up.
// - Posting never blocks and never opens a modal box; the window shows the text as a
//   non-modal message the user can dismiss (each main view model forwards `posted` as its
//   `notice` signal).
// - Callers name the file or the thing and the system's reason in plain words
//   ("Could not save /x/a.vxc: Permission denied"); use writeFailed for writes.
// - GUI thread only.
class CUserNotices : public QObject
{
    Q_OBJECT

public:
    static CUserNotices &instance();

    // A failure: logged as an error, then shown.
    static void failure(const QString &message);
    // A write (save, rename, delete, copy) of `file` that failed for `reason`.
    static void writeFailed(const QString &file, const QString &reason);
    // Good news worth showing (an import that worked): logged as a plain line, then shown.
    static void information(const QString &message);

Q_SIGNALS:
    void posted(const QString &message, bool isError);

private:
    CUserNotices() = default;
};
