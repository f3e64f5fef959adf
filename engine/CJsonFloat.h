#pragma once

class QJsonValue;

// Numbers of the JSON files that the engine keeps as float. JSON numbers are doubles;
// one beyond the float range would become infinity, which a later save writes as null.
class CJsonFloat
{
public:
    // The number held by value, clamped to the largest finite float of its sign; fallback
    // when value is not a number.
    static float Read(const QJsonValue &value, float fallback);
};
