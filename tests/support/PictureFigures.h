#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QSet>

// A few figures of a window picture that tell a populated user interface (text, panels,
// scene thumbnails) from an empty or one-coloured window.
struct PictureFigures
{
    int distinctColours = 0; // after dropping the lowest two bits of each channel
    double colourful = 0;    // share of clearly coloured pixels (thumbnails, not the grey UI)
    double busy = 0;         // share of pixels that differ from the most common colour

    // Every second pixel of every second row of area.
    static PictureFigures measure(const QImage &image, const QRect &area)
    {
        PictureFigures f;
        QSet<QRgb> colours;
        QHash<QRgb, int> counts;
        int colourful = 0, total = 0;
        for (int y = area.top(); y <= area.bottom(); y += 2) {
            for (int x = area.left(); x <= area.right(); x += 2) {
                const QRgb rgb = image.pixel(x, y) & 0xfcfcfc;
                colours.insert(rgb);
                ++counts[rgb];
                const QColor c(rgb);
                if (c.hsvSaturation() > 90 && c.value() > 70)
                    ++colourful;
                ++total;
            }
        }
        int most = 0;
        for (int n : counts)
            most = qMax(most, n);
        f.distinctColours = colours.size();
        f.colourful = total ? double(colourful) / total : 0;
        f.busy = total ? 1.0 - double(most) / total : 0;
        return f;
    }
};
