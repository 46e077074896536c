#include "imaging/ImageBytes.h"

#include <QSaveFile>

namespace {

int SaveWithQSaveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ImgErr::CannotOpen;
    if (file.write(bytes) != bytes.size() || !file.commit())
        return ImgErr::WriteFailed;
    return ImgErr::None;
}

ImageFileSaver g_imageFileSaver = SaveWithQSaveFile;

} // namespace

void SetImageFileSaver(ImageFileSaver saver)
{
    g_imageFileSaver = saver != nullptr ? saver : SaveWithQSaveFile;
}

int SaveImageBytes(const QString& path, const QByteArray& bytes)
{
    return g_imageFileSaver(path, bytes);
}
