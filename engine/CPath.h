#pragma once

#include <QString>

// A path value of the engine: built from text with every "\" turned into "/".
// It is a QString, so it can be used wherever a path text is expected.
class CPath : public QString
{
public:
    CPath() = default;
    CPath(const QString &text);
    CPath(const char *text);
};
