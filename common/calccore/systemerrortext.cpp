// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/systemerrortext.h"

#include <cerrno>
#include <cstring>

namespace calc {

namespace {

struct ErrorText
{
    int error;
    const char *text;
};

// The C library's Polish catalogue, kept here because a Polish locale is seldom installed
// where the program runs (a server's C locale), and the messages are Polish in every locale.
constexpr ErrorText Texts[] = {
    {ENOSPC, "brak miejsca na urządzeniu"},
    {EPIPE, "przerwany potok"},
    {EBADF, "błędny deskryptor pliku"},
    {EIO, "błąd wejścia/wyjścia"},
    {EACCES, "brak dostępu"},
    {EPERM, "operacja niedozwolona"},
    {ENOENT, "nie ma takiego pliku ani katalogu"},
    {EISDIR, "jest katalogiem"},
    {ENOTDIR, "nie jest katalogiem"},
    {EFBIG, "plik zbyt duży"},
    {EDQUOT, "przekroczony limit dyskowy"},
    {EROFS, "system plików wyłącznie do odczytu"},
    {ENXIO, "nie ma takiego urządzenia ani adresu"},
    {ENODEV, "nie ma takiego urządzenia"},
    {ELOOP, "za duże zagnieżdżenie dowiązań symbolicznych"},
    {ENAMETOOLONG, "za długa nazwa pliku"},
    {EMFILE, "za dużo otwartych plików"},
    {ECONNRESET, "połączenie zerwane przez drugą stronę"},
    {EAGAIN, "zasoby chwilowo niedostępne"},
    {EINVAL, "zły argument"},
    {ENOMEM, "nie można przydzielić pamięci"},
    {ETXTBSY, "plik wykonywalny zajęty"},
};

} // namespace

QString SystemErrorText(int error)
{
    for (const ErrorText &known : Texts)
        if (known.error == error)
            return QString::fromUtf8(known.text);
    if (const char *name = strerrorname_np(error))
        return QString::fromLatin1(name);
    return QStringLiteral("błąd systemu %1").arg(error);
}

} // namespace calc
