#include "platform/outside_text.h"

#include <QString>
#include <QStringDecoder>

namespace pelto::platform {

std::string outsideFileText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder western("windows-1252");
        text = western.isValid() ? western.decode(bytes) : QString::fromLatin1(bytes);
    }
    return text.toStdString();
}

}  // namespace pelto::platform
