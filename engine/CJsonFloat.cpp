/*
 * Converts a JSON number to float, clamping values beyond the float range so none becomes
 * infinity.
 */
#include "engine/CJsonFloat.h"

#include <QJsonValue>

#include <limits>

float CJsonFloat::Read(const QJsonValue &value, float fallback)
{
    if (!value.isDouble())
        return fallback;
    const double largest = double(std::numeric_limits<float>::max());
    return float(qBound(-largest, value.toDouble(), largest));
}
