/*
 * Builds path text with every backslash turned into a slash; char text is decoded as UTF-8 first.
 */
#include "engine/CPath.h"

CPath::CPath(const QString &text)
    : QString(text)
{
    replace(QLatin1Char('\\'), QLatin1Char('/'));
}

CPath::CPath(const char *text)
    : CPath(QString::fromUtf8(text))
{
}
