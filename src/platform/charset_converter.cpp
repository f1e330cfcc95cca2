#include "platform/charset_converter.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <string>

namespace pelto::platform {

namespace {

// An iconv conversion from UTF-8, closed with its last user.
class IconvConversion {
public:
    explicit IconvConversion(const std::string& charset, const char* from = "UTF-8")
        : m_handle(iconv_open(charset.c_str(), from))
    {
    }
    ~IconvConversion()
    {
        if (valid())
            iconv_close(m_handle);
    }
    IconvConversion(const IconvConversion&) = delete;
    IconvConversion& operator=(const IconvConversion&) = delete;

    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> convert(std::string_view text)
    {
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        std::string input(text);
        std::string output(input.size() * 4 + 16, '\0');
        char* in = input.data();
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        // Characters the set lacks and ill-formed input both stop the conversion with an error.
        if (iconv(m_handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        if (iconv(m_handle, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        output.resize(output.size() - outLeft);
        return output;
    }

private:
    iconv_t m_handle;
};

}  // namespace

core::CharsetConverter CharsetConverterFor(std::string_view charset)
{
    const std::string name(charset);
    if (QStringEncoder(name.c_str()).isValid()) {
        // An encoder per text: with the library's converters, resetting an encoder keeps the
        // error of its last text.
        return [name](std::string_view utf8) -> std::optional<std::string> {
            QStringEncoder encoder(name.c_str(), QStringConverter::Flag::Stateless);
            const QByteArray bytes = encoder.encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
            if (encoder.hasError())
                return std::nullopt;
            return bytes.toStdString();
        };
    }
    auto conversion = std::make_shared<IconvConversion>(name);
    if (conversion->valid())
        return [conversion](std::string_view utf8) { return conversion->convert(utf8); };
    return {};
}

bool CharsetAvailable(std::string_view charset)
{
    const std::string name(charset);
    return QStringEncoder(name.c_str()).isValid() || IconvConversion(name).valid();
}

core::TextDecoder TextDecoderFor()
{
    return [](std::string_view bytes, std::string_view charset) -> std::optional<std::string> {
        const std::string name(charset);
        QStringDecoder decoder(name.c_str(), QStringConverter::Flag::Stateless);
        if (decoder.isValid()) {
            const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
            if (decoder.hasError())
                return std::nullopt;
            return text.toStdString();
        }
        IconvConversion conversion("UTF-8", name.c_str());
        if (!conversion.valid())
            return std::nullopt;
        return conversion.convert(bytes);
    };
}

}  // namespace pelto::platform
