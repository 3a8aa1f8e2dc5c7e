// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/spice/ngspicelibrary.h"

#include "lampowe/spice/sharedspice.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace lampowe {

namespace {

using namespace sharedspice;

const char *LibraryPath()
{
    // Read once, in the program before any worker starts: a relative name is the user's
    // folder's, not the one the workers run ngspice in.
    static const std::string path = [] {
        const char *given = std::getenv(NgspiceLibrary::PathVariable);
        if (given == nullptr || *given == 0)
            return std::string("libngspice.so.0");
        std::string name = given;
        if (name.find('/') == std::string::npos || name.front() == '/')
            return name;
        std::string folder(4096, '\0');
        if (!::getcwd(folder.data(), folder.size()))
            return name;
        folder.resize(std::strlen(folder.c_str()));
        return folder + '/' + name;
    }();
    return path.c_str();
}

} // namespace

bool NgspiceLibrary::available(QString *why)
{
    // Only loaded, not started: the process that asks stays as it was (ngspice's start sets up
    // its own handling of some signals), and the workers start it in theirs.
    void *handle = dlopen(LibraryPath(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (why)
            *why = QString::fromLocal8Bit(dlerror());
        return false;
    }
    const bool complete = dlsym(handle, "ngSpice_Init") != nullptr
        && dlsym(handle, "ngSpice_Circ") != nullptr && dlsym(handle, "ngSpice_Command") != nullptr
        && dlsym(handle, "ngGet_Vec_Info") != nullptr;
    if (!complete && why)
        *why =
            QStringLiteral("%1 is no ngspice library").arg(QString::fromLocal8Bit(LibraryPath()));
    // Kept loaded: the workers forked from this process start it without loading it again.
    return complete;
}

NgspiceLibrary *NgspiceLibrary::instance()
{
    static NgspiceLibrary *const library = [] {
        auto *created = new NgspiceLibrary; // lives as long as the process, as ngspice does
        if (created->start())
            return created;
        delete created;
        return static_cast<NgspiceLibrary *>(nullptr);
    }();
    return library;
}

bool NgspiceLibrary::start()
{
    m_handle = dlopen(LibraryPath(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        return false;
    auto *init = reinterpret_cast<Init *>(dlsym(m_handle, "ngSpice_Init"));
    m_circ = reinterpret_cast<int (*)(char **)>(dlsym(m_handle, "ngSpice_Circ"));
    m_command = reinterpret_cast<int (*)(char *)>(dlsym(m_handle, "ngSpice_Command"));
    m_vectorInfo = reinterpret_cast<void *(*)(char *)>(dlsym(m_handle, "ngGet_Vec_Info"));
    if (!init || !m_circ || !m_command || !m_vectorInfo)
        return false;
    // No background thread: every analysis runs to its end inside command("tran ...").
    init(&sendChar, nullptr, &controlledExit, nullptr, nullptr, nullptr, this);
    m_command(const_cast<char *>("set norefvalue"));
    clearError();
    return true;
}

int NgspiceLibrary::sendChar(char *text, int /*id*/, void *self)
{
    auto *library = static_cast<NgspiceLibrary *>(self);
    if (!text)
        return 0;
    // ngspice names the stream each line was meant for.
    static constexpr char Prefix[] = "stderr ";
    if (std::strncmp(text, Prefix, sizeof Prefix - 1) != 0)
        return 0;
    // The first error says why ("Timestep too small ... trouble with node"); what follows it
    // ("simulation(s) aborted") only that it did, and a warning before it is no reason.
    const QString line = QString::fromLocal8Bit(text + sizeof Prefix - 1).trimmed();
    const bool warning = line.startsWith(u"Warning", Qt::CaseInsensitive);
    if (line.isEmpty() || library->m_errorIsReason)
        return 0;
    library->m_lastError = line;
    library->m_errorIsReason = !warning;
    return 0;
}

int NgspiceLibrary::sendStat(char * /*text*/, int /*id*/, void * /*self*/)
{
    return 0;
}

int NgspiceLibrary::controlledExit(int /*status*/, bool /*unload*/, bool quit, int /*id*/,
                                   void *self)
{
    auto *library = static_cast<NgspiceLibrary *>(self);
    if (!quit) {
        library->m_broken = true;
        if (library->m_lastError.isEmpty())
            library->m_lastError = QStringLiteral("ngspice zatrzymał się po błędzie");
    }
    return 0;
}

QString NgspiceLibrary::failure() const
{
    return m_lastError.isEmpty() ? QStringLiteral("ngspice nie dał rozwiązania") : m_lastError;
}

void NgspiceLibrary::clearError()
{
    m_lastError.clear();
    m_errorIsReason = false;
}

bool NgspiceLibrary::load(const std::vector<std::string> &lines)
{
    if (m_broken)
        return false;
    command("destroy all");
    command("remcirc");
    clearError();
    std::vector<char *> pointers;
    pointers.reserve(lines.size() + 1);
    for (const std::string &line : lines)
        pointers.push_back(const_cast<char *>(line.c_str()));
    pointers.push_back(nullptr);
    const int failed = m_circ(pointers.data());
    return failed == 0 && !m_broken;
}

bool NgspiceLibrary::command(const std::string &text)
{
    if (m_broken)
        return false;
    const int failed = m_command(const_cast<char *>(text.c_str()));
    // cppcheck-suppress knownConditionTrueFalse ; ngspice's callback sets it during the call
    return failed == 0 && !m_broken;
}

std::vector<double> NgspiceLibrary::real(const char *name) const
{
    if (m_broken)
        return {};
    // The answer lives in one static struct of ngspice's, overwritten by the next call.
    const auto *info = static_cast<const VectorInfo *>(m_vectorInfo(const_cast<char *>(name)));
    if (!info || info->length <= 0)
        return {};
    if (info->realData)
        return {info->realData, info->realData + info->length};
    std::vector<double> values;
    if (info->complexData)
        for (int i = 0; i < info->length; ++i)
            values.push_back(info->complexData[i].real);
    return values;
}

std::vector<std::complex<double>> NgspiceLibrary::complex(const char *name) const
{
    if (m_broken)
        return {};
    const auto *info = static_cast<const VectorInfo *>(m_vectorInfo(const_cast<char *>(name)));
    if (!info || info->length <= 0)
        return {};
    std::vector<std::complex<double>> values;
    values.reserve(size_t(info->length));
    for (int i = 0; i < info->length; ++i) {
        if (info->complexData)
            values.emplace_back(info->complexData[i].real, info->complexData[i].imag);
        else if (info->realData)
            values.emplace_back(info->realData[i], 0.0);
    }
    return values;
}

} // namespace lampowe
