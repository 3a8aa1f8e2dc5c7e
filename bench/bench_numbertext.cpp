// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// Reading and printing one number, each beside the same work done by std::from_chars or
// std::to_chars on plain ASCII.
#include "bench/floorreporter.h"
#include "common/calccore/numbertext.h"

#include <QLocale>
#include <QString>

#include <charconv>
#include <string>

namespace {

const QLocale Polish(QLocale::Polish, QLocale::Poland);

void AddReadNumber(const std::string &text)
{
    std::string ascii = text;
    for (char &c : ascii)
        if (c == ',')
            c = '.';
    const std::string name = "ReadNumber/\"" + text + "\"";

    bench::Add(name, [typed = QString::fromStdString(text)](benchmark::State &state) {
        if (!calc::ReadNumber(typed, Polish))
            state.SkipWithError("the text does not read as a number");
        for (auto _ : state) {
            std::optional<double> value = calc::ReadNumber(typed, Polish);
            benchmark::DoNotOptimize(value);
        }
    });
    // cppcheck-suppress constParameter ; iterating a benchmark::State needs it non-const
    bench::Add(name + bench::CharsFloor, [ascii](benchmark::State &state) {
        for (auto _ : state) {
            double value = 0;
            std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
            benchmark::DoNotOptimize(value);
        }
    });
}

void AddFormatResult(double value)
{
    char shown[32];
    *std::to_chars(shown, shown + sizeof shown - 1, value, std::chars_format::general, 6).ptr = 0;
    const std::string name = std::string("FormatResult/") + shown;

    // cppcheck-suppress constParameter ; iterating a benchmark::State needs it non-const
    bench::Add(name, [value](benchmark::State &state) {
        for (auto _ : state) {
            QString text = calc::FormatResult(value, Polish);
            benchmark::DoNotOptimize(text);
        }
    });
    // cppcheck-suppress constParameter ; iterating a benchmark::State needs it non-const
    bench::Add(name + bench::CharsFloor, [value](benchmark::State &state) {
        for (auto _ : state) {
            char text[32];
            const auto result =
                std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
            benchmark::DoNotOptimize(result);
            benchmark::DoNotOptimize(text);
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    for (const char *text : {"300", "0,1", "0,05", "7,3"})
        AddReadNumber(text);
    // A whole number, a repeating fraction cut at 15 digits, a short fraction, exponent form.
    for (double value : {330.0, 64.0 / 3.0, 0.25, 1.5e-05})
        AddFormatResult(value);
    return bench::RunReportingFloors(argc, argv);
}
