// The thumbnail provider reads pictures out of scene archives from strangers, on the QML
// engine's threads. It never crashes and keeps to its byte and pixel caps.

#include "shell/CSceneImageProvider.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QImage>

using FuzzSupport::require;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = FuzzSupport::writeInput(QStringLiteral("input.vxc"), data, size);
    const QString member = QStringLiteral("thumbnail.jpg");
    const QByteArray bytes = CSceneImageProvider::readMember(input, member);
    require(bytes.size() <= CSceneImageProvider::MaxMemberBytes, "a member is read up to the byte cap only");

    CSceneImageProvider provider;
    const QSize untouched(-7, -7);
    QSize reported = untouched;
    const QImage image = provider.requestImage(input + QLatin1Char('#') + member, &reported, QSize(64, 64));
    require(qint64(image.width()) * image.height() <= CSceneImageProvider::MaxPixels,
            "a picture beyond the pixel cap is never decoded");
    if (bytes.isNull())
        require(image.isNull() && reported == untouched, "a missing member gives an empty picture and no size");
    else if (!image.isNull())
        require(reported == image.size(), "the size reported is the picture's");
    return 0;
}
