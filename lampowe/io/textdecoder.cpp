// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/io/textdecoder.h"

#include "common/calccore/systemerrortext.h"
#include "lampowe/design/errors.h"

#include <algorithm>
#include <cerrno>

#include <iconv.h>

namespace lampowe {

namespace {

iconv_t Converter(void *converter)
{
    return static_cast<iconv_t>(converter);
}

// The encoding as people write it, "Windows-1250".
QString DisplayName(TextEncoding encoding)
{
    const QString name = EncodingName(encoding);
    if (encoding == TextEncoding::Windows1250)
        return QStringLiteral("Windows-1250");
    return name.isEmpty() ? QStringLiteral("UTF-8") : name.toUpper();
}

} // namespace

std::optional<TextEncoding> EncodingNamed(QStringView name)
{
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1250,
                                        TextEncoding::Iso88592, TextEncoding::Utf16})
        if (name.compare(EncodingName(encoding), Qt::CaseInsensitive) == 0)
            return encoding;
    return std::nullopt;
}

QString EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("utf-8");
    case TextEncoding::Windows1250:
        return QStringLiteral("windows-1250");
    case TextEncoding::Iso88592:
        return QStringLiteral("iso-8859-2");
    case TextEncoding::Utf16:
        return QStringLiteral("utf-16");
    case TextEncoding::Detect:
        break;
    }
    return {};
}

TextDecoder::TextDecoder(TextEncoding encoding) : m_encoding(encoding) { }

TextDecoder::~TextDecoder()
{
    if (m_converter)
        iconv_close(Converter(m_converter));
}

void TextDecoder::open(const char *name)
{
    if (m_converter)
        iconv_close(Converter(m_converter));
    m_converter = nullptr;
    const iconv_t converter = iconv_open("UTF-8", name);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv's own mark of failure is the address -1
    if (converter == iconv_t(-1))
        throw UsageError(QStringLiteral("kodowanie %1 niedostępne: %2")
                             .arg(QLatin1String(name), calc::SystemErrorText(errno)));
    m_converter = converter;
}

namespace {

// UTF-16 without its mark has a zero byte in every ASCII character, on the side of its byte
// order, and a CSV is mostly ASCII. A zero byte alone proves nothing: a UTF-8 file may hold
// NUL characters in a label (lampowe writes them back as they were read), a run of them
// falling on both sides alike.
bool LooksLikeUtf16(const QByteArray &head, bool &bigEndian)
{
    qsizetype even = 0;
    qsizetype odd = 0;
    for (qsizetype i = 0; i < head.size(); ++i)
        if (head[i] == '\0')
            ++(i % 2 == 0 ? even : odd);
    bigEndian = even > odd;
    const qsizetype pairs = head.size() / 2;
    const qsizetype onItsSide = std::max(even, odd);
    const qsizetype onTheOther = std::min(even, odd);
    return pairs > 0 && 2 * onItsSide >= pairs && 4 * onTheOther <= onItsSide;
}

} // namespace

void TextDecoder::start(const char *&bytes, qsizetype &size)
{
    m_started = true;
    const QByteArray head = QByteArray::fromRawData(bytes, std::min<qsizetype>(size, 4096));
    // Whatever --encoding says: a ZIP archive is no text in any of them.
    if (head.startsWith("PK\x03\x04"))
        throw UsageError(QStringLiteral(
            "to plik arkusza (xlsx albo ods, archiwum ZIP), nie tekst CSV: zapisz go w arkuszu "
            "jako CSV (Plik > Zapisz jako, typ Tekst CSV) i podaj ten plik"));
    const auto skip = [&](qsizetype count) {
        bytes += count;
        size -= count;
    };
    bool bigEndian = false;
    const bool utf16Allowed =
        m_encoding == TextEncoding::Detect || m_encoding == TextEncoding::Utf16;
    if (utf16Allowed && (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"))) {
        bigEndian = head.startsWith("\xFE\xFF");
        m_encoding = TextEncoding::Utf16;
        skip(2);
    } else if ((m_encoding == TextEncoding::Detect || m_encoding == TextEncoding::Utf8)
               && head.startsWith("\xEF\xBB\xBF")) {
        m_encoding = TextEncoding::Utf8;
        skip(3);
    } else if (m_encoding == TextEncoding::Utf16
               || (m_encoding == TextEncoding::Detect && LooksLikeUtf16(head, bigEndian))) {
        if (m_encoding == TextEncoding::Utf16)
            LooksLikeUtf16(head, bigEndian);
        m_encoding = TextEncoding::Utf16;
    }
    switch (m_encoding) {
    case TextEncoding::Utf16:
        open(bigEndian ? "UTF-16BE" : "UTF-16LE");
        break;
    case TextEncoding::Windows1250:
        open("CP1250");
        break;
    case TextEncoding::Iso88592:
        open("ISO-8859-2");
        break;
    case TextEncoding::Detect:
    case TextEncoding::Utf8:
        open("UTF-8");
        break;
    }
}

bool TextDecoder::convert(const char *bytes, qsizetype size, bool atEnd, QByteArray &text,
                          qsizetype &failedLine)
{
    QByteArray input = m_pending;
    input.append(bytes, size);
    const qsizetype before = text.size();
    // No character of these encodings takes more than 3 bytes of UTF-8 for each of its own
    // bytes: one more, so that iconv never stops for room.
    text.resize(before + 3 * input.size() + 16);
    char *in = input.data();
    auto inLeft = size_t(input.size());
    char *out = text.data() + before;
    auto outLeft = size_t(text.size() - before);
    iconv(Converter(m_converter), nullptr, nullptr, nullptr, nullptr);
    const size_t done = iconv(Converter(m_converter), &in, &inLeft, &out, &outLeft);
    const int error = errno;
    const qsizetype produced = text.size() - before - qsizetype(outLeft);
    const auto lineOfFailure = [&] {
        return m_lines + 1
            + qsizetype(std::count(text.constData() + before, text.constData() + before + produced,
                                   '\n'));
    };
    if (done == size_t(-1) && (error == EILSEQ || (error == EINVAL && atEnd))) {
        failedLine = lineOfFailure();
        text.resize(before);
        return false;
    }
    if (done == size_t(-1) && error != EINVAL)
        throw UsageError(
            QStringLiteral("wiersz %1: %2").arg(lineOfFailure()).arg(calc::SystemErrorText(error)));
    m_pending = QByteArray(in, qsizetype(inLeft));
    text.resize(before + produced);
    m_lines += std::count(text.constData() + before, text.constData() + text.size(), '\n');
    return true;
}

void TextDecoder::decode(const char *bytes, qsizetype size, bool atEnd, QByteArray &text)
{
    if (!m_started)
        start(bytes, size);
    const qsizetype before = text.size();
    qsizetype failedLine = 0;
    if (convert(bytes, size, atEnd, text, failedLine)) {
        if (m_encoding == TextEncoding::Detect
            && std::any_of(text.cbegin() + before, text.cend(),
                           [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            m_encoding = TextEncoding::Utf8;
        return;
    }
    if (m_encoding == TextEncoding::Detect) {
        // Not UTF-8, and all before this chunk was ASCII, which reads the same in Windows-1250.
        open("CP1250");
        m_encoding = TextEncoding::Windows1250;
        m_guessed = true;
        if (convert(bytes, size, atEnd, text, failedLine))
            return;
    }
    throw UsageError(QStringLiteral("wiersz %1: bajty, które nie są tekstem %2 (kodowanie pliku "
                                    "podaje --encoding)")
                         .arg(failedLine)
                         .arg(DisplayName(m_encoding)));
}

} // namespace lampowe
