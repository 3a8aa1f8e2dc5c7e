// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calccore/startrequest.h"

#include <algorithm>
#include <array>

namespace calc {

namespace {

// Qt's documented command-line options and those of its X11 platform, without the leading
// dash; Qt takes each with one dash or two.
constexpr std::array<QLatin1StringView, 15> QtOptionsWithValue{
    QLatin1StringView("style"),
    QLatin1StringView("stylesheet"),
    QLatin1StringView("platform"),
    QLatin1StringView("platformpluginpath"),
    QLatin1StringView("platformtheme"),
    QLatin1StringView("plugin"),
    QLatin1StringView("qwindowgeometry"),
    QLatin1StringView("qwindowicon"),
    QLatin1StringView("qwindowtitle"),
    QLatin1StringView("session"),
    QLatin1StringView("display"),
    QLatin1StringView("geometry"),
    QLatin1StringView("title"),
    QLatin1StringView("icon"),
    QLatin1StringView("name")};
// These take no value, so a match skips only the argument itself; an option with a value listed
// here would get that value rejected as an argument of its own.
constexpr std::array<QLatin1StringView, 6> QtFlags{
    QLatin1StringView("reverse"), QLatin1StringView("widgetcount"),
    QLatin1StringView("nograb"),  QLatin1StringView("dograb"),
    QLatin1StringView("sync"),    QLatin1StringView("testability")};
// Written as -option=value only.
constexpr std::array<QLatin1StringView, 7> QtOptionsWithEquals{
    QLatin1StringView("style="),         QLatin1StringView("stylesheet="),
    QLatin1StringView("qmljsdebugger="), QLatin1StringView("dialogs="),
    QLatin1StringView("fontengine="),    QLatin1StringView("darkmode="),
    QLatin1StringView("dpiawareness=")};

template<std::size_t N>
bool IsOneOf(QStringView name, const std::array<QLatin1StringView, N> &names)
{
    return std::ranges::any_of(names,
                               [name](QLatin1StringView candidate) { return name == candidate; });
}

// The size test demands something after the equals sign: "style=fusion" matches, a bare "style="
// does not.
template<std::size_t N>
bool StartsWithOneOf(QStringView name, const std::array<QLatin1StringView, N> &prefixes)
{
    return std::ranges::any_of(prefixes, [name](QLatin1StringView prefix) {
        return name.startsWith(prefix) && name.size() > prefix.size();
    });
}

} // namespace

StartRequest ReadStartRequest(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Compared with the dashes still on, so only these exact spellings count: "-help" falls
        // through to the lists below and is rejected.
        if (argument == QLatin1StringView("-h") || argument == QLatin1StringView("--help"))
            return {StartAction::ShowHelp, {}};
        if (argument == QLatin1StringView("-v") || argument == QLatin1StringView("--version"))
            return {StartAction::ShowVersion, {}};

        // At most two dashes come off: "---style" leaves "-style", which no list holds. A lone "-"
        // leaves an empty name and is rejected too.
        QStringView name(argument);
        if (name.startsWith(QLatin1StringView("--")))
            name = name.mid(2);
        else if (name.startsWith(u'-'))
            name = name.mid(1);
        else
            return {StartAction::RejectArgument, argument};

        if (IsOneOf(name, QtOptionsWithValue)) {
            // For "-style -h" this steps over "-h", so the window opens instead of the help. When
            // the value is missing, the index passes the end and the loop simply stops.
            ++i; // its value, whatever it looks like
            continue;
        }
        if (IsOneOf(name, QtFlags) || StartsWithOneOf(name, QtOptionsWithEquals))
            continue;
        // Returns the argument as typed, dashes included, and leaves the rest unread, so a later
        // "--help" has no effect.
        return {StartAction::RejectArgument, argument};
    }
    // Reached with no arguments or with Qt's alone; the default members stand for OpenWindow.
    return {};
}

} // namespace calc
