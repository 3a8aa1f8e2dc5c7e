// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace lampowe {

// The encodings a batch file may be in. Detect: UTF-16 by its byte order mark or its zero
// bytes, UTF-8 when the text is valid UTF-8, Windows-1250 (what Polish Windows and its
// spreadsheets save) when it is not.
enum class TextEncoding { Detect, Utf8, Windows1250, Iso88592, Utf16 };

// The encoding of --encoding NAME, in any case; none for a name it does not know.
std::optional<TextEncoding> EncodingNamed(QStringView name);
QString EncodingName(TextEncoding encoding);

// A file's bytes to UTF-8, a chunk at a time, by iconv: a character cut at a chunk's end waits
// for the next, so that memory stays one chunk whatever the file. A byte order mark at the
// start goes; a ZIP archive (a spreadsheet's xlsx or ods) is refused, saying how to save it as
// CSV.
class TextDecoder
{
public:
    explicit TextDecoder(TextEncoding encoding);
    ~TextDecoder();
    TextDecoder(const TextDecoder &) = delete;
    TextDecoder &operator=(const TextDecoder &) = delete;

    // Appends the text of the file's next `size` bytes to `text`; `atEnd`: they are its last.
    // The first call decides the encoding, and should have the file's first few kilobytes.
    // Throws UsageError for a byte that is no character of the encoding, naming its line.
    void decode(const char *bytes, qsizetype size, bool atEnd, QByteArray &text);
    // The encoding read by, once the first bytes are decoded; Detect while the text has been
    // ASCII alone.
    TextEncoding encoding() const { return m_encoding; }
    // Whether Windows-1250 was chosen because the file is not valid UTF-8.
    bool guessed() const { return m_guessed; }
    bool started() const { return m_started; }

private:
    void start(const char *&bytes, qsizetype &size);
    void open(const char *name);
    // Converts `size` bytes; false, with `text` as it was, at a byte that is no character.
    bool convert(const char *bytes, qsizetype size, bool atEnd, QByteArray &text,
                 qsizetype &failedLine);

    TextEncoding m_encoding;
    bool m_guessed = false;
    bool m_started = false;
    void *m_converter = nullptr; // iconv_t
    QByteArray m_pending;        // the start of a character cut at the last chunk's end
    qint64 m_lines = 0;          // the line breaks of the text so far
};

} // namespace lampowe
