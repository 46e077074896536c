/*
 * Sends finished picture bytes to disk through one replaceable saver, a pointer shared by the
 * whole file that falls back to QSaveFile while null.
 */
#include "imaging/ImageBytes.h"

#include <QSaveFile>

#include <utility>

namespace {

int SaveWithQSaveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ImgErr::CannotOpen;
    // A short write skips commit, so QSaveFile leaves the old file in place.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return ImgErr::WriteFailed;
    return ImgErr::None;
}

ImageFileSaver g_imageFileSaver = nullptr; // null: SaveWithQSaveFile

} // namespace

ImageFileSaver SetImageFileSaver(ImageFileSaver saver)
{
    return std::exchange(g_imageFileSaver, saver);
}

int SaveImageBytes(const QString& path, const QByteArray& bytes)
{
    return (g_imageFileSaver != nullptr ? g_imageFileSaver : SaveWithQSaveFile)(path, bytes);
}
