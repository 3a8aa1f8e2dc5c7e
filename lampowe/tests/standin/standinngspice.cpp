// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// A stand-in for the ngspice library, for the tests and the fuzz target alone, which load it
// through LAMPOWE_LIBNGSPICE: it has ngspice's entry points that lampowe uses, and answers an
// analysis as LAMPOWE_STANDIN_PLAN tells it for the circuit loaded: "PATTERN=ACTION;..." takes
// the first whose PATTERN is in the circuit's text ("*" is in every one); "mix" picks an action
// by a hash of the text. ACTION is answer (made-up curves), error (an error line and a failed
// command), exit (ngspice's request to be unloaded), crash (the process dies), sleep:SECONDS (then
// an answer), hang (for ever) or stop (SIGSTOP, then an answer once continued).
#include "lampowe/spice/sharedspice.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace lampowe::sharedspice;

SendChar *SendCharCallback = nullptr;
ControlledExit *ExitCallback = nullptr;
void *User = nullptr;
std::string Circuit;
bool Ac = false;
std::vector<double> Axis; // time or frequency
std::vector<double> Values;
std::vector<NgComplex> ComplexValues;
VectorInfo Info;
std::string InfoName;

std::string Action()
{
    const char *plan = std::getenv("LAMPOWE_STANDIN_PLAN");
    const std::string text = plan ? plan : "*=answer";
    if (text == "mix") {
        std::uint64_t hash = 14695981039346656037ULL;
        for (const char c : Circuit)
            hash = (hash ^ std::uint8_t(c)) * 1099511628211ULL;
        static const char *const actions[] = {"answer", "answer", "answer", "answer",
                                              "error",  "exit",   "crash",  "sleep:0.02"};
        return actions[hash % (sizeof actions / sizeof *actions)];
    }
    std::stringstream rules(text);
    std::string rule;
    while (std::getline(rules, rule, ';')) {
        const size_t equals = rule.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string pattern = rule.substr(0, equals);
        if (pattern == "*" || Circuit.find(pattern) != std::string::npos)
            return rule.substr(equals + 1);
    }
    return "answer";
}

void Say(const std::string &line)
{
    if (SendCharCallback) {
        std::string text = "stderr " + line;
        SendCharCallback(text.data(), 0, User);
    }
}

// The numbers after the analysis's name: "tran STEP STOP ..." or "ac dec N START STOP".
std::vector<double> Numbers(const char *command)
{
    std::vector<double> numbers;
    std::stringstream words(command);
    std::string word;
    while (words >> word) {
        char *end = nullptr;
        const double number = std::strtod(word.c_str(), &end);
        if (end != word.c_str())
            numbers.push_back(number);
    }
    return numbers;
}

void Answer(const char *command)
{
    const std::vector<double> n = Numbers(command);
    Axis.clear();
    if (Ac) {
        const double start = n.size() >= 3 ? n[1] : 1;
        const double stop = n.size() >= 3 ? n[2] : 1e5;
        for (int i = 0; i <= 200; ++i)
            Axis.push_back(start * std::pow(stop / start, i / 200.0));
    } else {
        const double stop = n.size() >= 2 ? n[1] : 1;
        for (int i = 0; i <= 4000; ++i)
            Axis.push_back(stop * i / 4000.0);
    }
}

} // namespace

extern "C" {

// NOLINTNEXTLINE(readability-identifier-naming): ngspice's own names
int ngSpice_Init(SendChar *printfcn, void *, ControlledExit *exitfcn, void *, void *, void *,
                 void *userData)
{
    SendCharCallback = printfcn;
    ExitCallback = exitfcn;
    User = userData;
    return 0;
}

// NOLINTNEXTLINE(readability-identifier-naming): ngspice's own names
int ngSpice_Circ(char **lines)
{
    Circuit.clear();
    for (char **line = lines; line && *line; ++line)
        Circuit += std::string(*line) + '\n';
    return 0;
}

// NOLINTNEXTLINE(readability-identifier-naming): ngspice's own names
int ngSpice_Command(char *command)
{
    if (!command)
        return 1;
    const bool tran = std::strncmp(command, "tran", 4) == 0;
    if (!tran && std::strncmp(command, "ac", 2) != 0)
        return 0;
    Ac = !tran;
    const std::string action = Action();
    if (action == "error") {
        Say("Error: the stand-in finds no solution");
        return 1;
    }
    if (action == "exit") {
        Say("Error: the stand-in cannot go on");
        if (ExitCallback)
            ExitCallback(1, false, false, 0, User);
        return 1;
    }
    if (action == "crash")
        ::raise(SIGKILL); // dies as a crash would, without leaving a core
    if (action == "hang")
        for (;;)
            ::pause();
    if (action == "stop")
        ::raise(SIGSTOP);
    if (action.rfind("sleep:", 0) == 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(std::atof(action.c_str() + 6)));
    Answer(command);
    return 0;
}

// NOLINTNEXTLINE(readability-identifier-naming): ngspice's own names
void *ngGet_Vec_Info(char *name)
{
    if (!name || Axis.empty())
        return nullptr;
    InfoName = name;
    Info = VectorInfo{InfoName.data(), 0, 0, nullptr, nullptr, int(Axis.size())};
    if (InfoName == "time" || InfoName == "frequency") {
        Info.realData = Axis.data();
        return &Info;
    }
    if (Ac) {
        ComplexValues.clear();
        for (const double f : Axis) {
            const double x = f / 40.0;
            ComplexValues.push_back({x * x / (1 + x * x), x / (1 + x * x)});
        }
        Info.complexData = ComplexValues.data();
        return &Info;
    }
    // A supply's voltage with a ripple of 100 Hz, or a current of the same shape.
    const double level = name[0] == 'i' ? 0.1 : 300;
    Values.clear();
    for (const double t : Axis)
        Values.push_back(level * (1 + 0.01 * std::sin(2 * 3.141592653589793 * 100 * t)));
    Info.realData = Values.data();
    return &Info;
}

} // extern "C"
