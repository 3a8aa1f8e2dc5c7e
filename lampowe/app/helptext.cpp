// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/app/helptext.h"

#include "common/calccore/appversion.h"
#include "lampowe/circuits/circuit.h"
#include "lampowe/circuits/simulationoptions.h"
#include "lampowe/design/calculation.h"
#include "lampowe/design/limits.h"

#include <QStringList>

#include <cmath>

namespace lampowe {

namespace {

// Builds the texts of --help and --version. HelpText fills one long template with parts made from
// the program's own tables: Subcommands describes each circuit through OptionLines and
// ResultLines, SimulationOptionLines lists the simulation settings, and the limits come from their
// constants. A changed table or limit therefore shows in the help without an edit here, while the
// prose of the template has to be kept in step by hand. The helpers differ in how they end: some
// leave the last newline to the caller, others supply it, and the template relies on that.
QString OptionLines(const Calculation &calculation)
{
    QStringList lines;
    for (qsizetype i = 0; i < calculation.inputs.size(); ++i) {
        const InputColumn &input = calculation.inputs[i];
        // The negative width pads on the right to ten characters, so the descriptions line up: a
        // text of seven characters is followed by three spaces. One of ten or more is not cut, but
        // leaves no gap before its description.
        QString line =
            QStringLiteral("  %1").arg(calculation.option(i) + QStringLiteral(" X"), -10);
        // An input without a caption is described by its symbol, so the line is not left without a
        // description.
        line += input.caption.isEmpty() ? input.symbol : input.caption;
        // The separating space is added only with a unit, which avoids a trailing space on inputs
        // that have none.
        if (!input.unit.isEmpty())
            line += u' ' + input.unit;
        // Other spellings are shown in lowercase with two dashes, in the form in which an option
        // is typed.
        for (const QString &spelling : input.spellings)
            line += QStringLiteral(" (także --") + spelling.toLower() + u')';
        lines << line;
    }
    // No newline at the end; Subcommands adds it.
    return lines.join(u'\n');
}

// The results by symbol with their units, as many a line as fit in 80 columns.
QString ResultLines(const Calculation &calculation)
{
    // The heading is a line of its own and is not counted in the width test below.
    QStringList lines{QStringLiteral("Wyniki (symbole --find, --plot-y i nagłówka CSV):")};
    // Each line starts with one space and each item adds another before itself, which gives an
    // indent of two.
    QString line = QStringLiteral(" ");
    for (const ResultColumn &result : calculation.results) {
        // Units may come with brackets and outer spaces. Both are removed here so that the tests
        // below see the bare unit, and one pair of brackets is put back: [H] becomes H and then
        // Lfull [H].
        QString unit = result.unit.trimmed();
        if (unit.startsWith(u'[') && unit.endsWith(u']'))
            unit = unit.mid(1, unit.size() - 2);
        // A plain ratio, with the unit :1, is listed by its symbol alone, as is a result without a
        // unit. This has to follow the removal of the brackets, so that [:1] is recognised too.
        const QString item = unit.isEmpty() || unit == u":1"
            ? result.symbol
            : result.symbol + QStringLiteral(" [") + unit + u']';
        // The two ones stand for the space before the item and the comma after it. Lfull [H] has 9
        // characters: after a line of 69 it ends exactly at 80 and stays, after one of 70 it would
        // reach 81 and starts a new line.
        if (line.size() + 1 + item.size() + 1 > 80) {
            lines << line;
            line = QStringLiteral(" ");
        }
        line += u' ' + item + u',';
    }
    // Removes the comma after the last item. Lines stored earlier keep theirs, since the list goes
    // on after them.
    line.chop(1);
    lines << line;
    return lines.join(u'\n');
}

// `text` after `first` in lines of at most 80 columns, each after the first indented by
// `indent`.
QString Wrapped(const QString &first, const QString &text, qsizetype indent)
{
    // Words are placed one by one, and runs of spaces in the text count as one. The result ends
    // with a newline, unlike that of OptionLines and ResultLines, so calls can simply be appended
    // to each other.
    QStringList lines;
    QString line = first;
    // True only while the line holds nothing but its indent. The next word then goes in without a
    // space before it and without a width test, so a word too long for any line gets one of its
    // own and no line of bare indent is stored. It starts false because the text in first does
    // need a space after it.
    bool fresh = false;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The one is the space before the word: a line of 74 characters takes a word of 5 and ends
        // at 80, while a word of 6 moves to the next line.
        if (!fresh && line.size() + 1 + word.size() > 80) {
            lines << line;
            line = QString(indent, u' ');
            fresh = true;
        }
        line += (fresh ? QString() : QStringLiteral(" ")) + word;
        fresh = false;
    }
    // The last line is never stored inside the loop, so it has to be added here; with an empty
    // text this is first alone.
    lines << line;
    return lines.join(u'\n') + u'\n';
}

// The simulation options of every circuit's table, then the common ones (--jobs).
QString SimulationOptionLines()
{
    // The column where the help text starts, on an option's first line as well as on the lines
    // that continue it.
    constexpr qsizetype Indent = 18;
    QString text;
    // Adds one option's paragraph to text. The owner is the circuit's name, or empty for an option
    // that is common to the circuits.
    const auto add = [&text](const SimulationOption &option, const QString &owner) {
        const QString name =
            QStringLiteral("  %1 %2").arg(option.option(), QLatin1String(option.value));
        // The help and the default are read as UTF-8, which their Polish letters need, whereas the
        // placeholder for the value above is read as Latin-1.
        QString help = QString::fromUtf8(option.help);
        // The range is given only when it has a finite upper end. An option without one shows no
        // lower limit either.
        if (option.number && std::isfinite(option.most))
            help += QStringLiteral(", od %1 do %2").arg(option.least).arg(option.most);
        // Looks at the first character, so byDefault must point to a string; an empty one means
        // that there is no default to show.
        if (*option.byDefault != 0)
            help += QStringLiteral(" (domyślnie %1)").arg(QString::fromUtf8(option.byDefault));
        // Put in front last, so that the circuit's name leads the finished description, range and
        // default included.
        if (!owner.isEmpty())
            help = owner + QStringLiteral(": ") + help;
        // One less than the indent, because Wrapped adds a space before the first word: a name
        // padded to 17 characters puts the help at column 18, level with the continued lines. A
        // longer name is not cut, and its help starts further right.
        const QString first = name.leftJustified(Indent - 1);
        text += Wrapped(first, help, Indent);
    };
    // An option found in the tables of two circuits is listed once for each, under that circuit's
    // name.
    for (const Circuit *circuit : Circuits())
        for (const SimulationOption &option : circuit->simulationOptions())
            add(option, circuit->name());
    for (const SimulationOption &option : CommonSimulationOptions())
        add(option, {});
    return text;
}

// Each subcommand with what it computes and its options, a paragraph each.
QString Subcommands()
{
    // The order of the paragraphs is that of Circuits(), as in the list of simulation options.
    QString text;
    for (const Circuit *circuit : Circuits()) {
        // Both texts are filled in by one arg call, so a percent sign with a digit in the name
        // could not be taken for the second placeholder.
        text += QStringLiteral("lampowe %1: %2. Opcje (wszystkie wymagane):\n")
                    .arg(circuit->name(), circuit->summary());
        text += OptionLines(circuit->calculation()) + u'\n';
        // Two newlines, one to end the list of results and one for the blank line after the
        // paragraph. The template in HelpText depends on them, as its next sentence follows the
        // placeholder directly.
        text += ResultLines(circuit->calculation()) + QStringLiteral("\n\n");
    }
    return text;
}

} // namespace

// Besides the template, the names in the usage line and the examples are fixed text: a circuit
// added to Circuits() gets its own paragraph by itself, but has to be written into these by hand.
QString HelpText()
{
    // The arguments are numbered by their place in the arg call, not by where they appear: %8, the
    // simulation options, stands before %7. One call replaces all eight at once, so percent signs
    // inside the inserted texts are left alone; chained calls would search those texts as well. A
    // new placeholder needs its argument at the matching place, and no digit may directly follow
    // one, since %1 and a 0 would be read as %10. The lines are broken by hand, as Wrapped is not
    // applied to them.
    return QStringLiteral(
               "Użycie: lampowe filtr|pentak OPCJE [--format text|csv|csv-pl|json]\n"
               "                                   [--from PLIK [--encoding KODOWANIE]]\n"
               "                                   [--plot PLIK.svg|PLIK.png [--plot-y SYM,...]]\n"
               "                                   [--find WEJŚCIE --WYNIK W]\n"
               "\n"
               "Oblicza to samo co okna programów filtr i pentak, bez okna: jeden projekt,\n"
               "zakres wartości albo plik z listą projektów.\n"
               "\n"
               "%1"
               "Liczby jak w oknach programów, z separatorem dziesiętnym ustawień regionalnych\n"
               "(LC_ALL, LC_NUMERIC, LANG); kropka działa także w ustawieniach polskich.\n"
               "-Es podaje się bez minusa; ujemne wejście liczy się jak w oknie programu,\n"
               "z ostrzeżeniem UJEMNE WEJŚCIE.\n"
               "\n"
               "Zakres zamiast liczby:\n"
               "  START:STOP:LICZBA      LICZBA punktów od START do STOP, w równych krokach\n"
               "  START:STOP:LICZBA:log  w równych krokach logarytmu\n"
               "STOP jest ostatnim punktem. Przy kilku zakresach: każda kombinacja, pierwszy\n"
               "podany zmienia się najwolniej. Najwyżej %2 wierszy.\n"
               "Wejście podane kilka razy to lista jego wartości, w podanej kolejności\n"
               "(zakres w liście to jego punkty): --zgl 4 --zgl 8 --zgl 16. Listy łączą się\n"
               "z zakresami i ze sobą jak zakresy.\n"
               "\n"
               "--find WEJŚCIE --WYNIK W  wartość wejścia, przy której wynik ma wartość W\n"
               "             (co do 15 cyfr okna, albo najbliższą osiągalną), przy pozostałych\n"
               "             wejściach jak podane; zakresy i listy innych wejść: jedno\n"
               "             szukanie na wiersz. Szuka wśród dodatnich wartości wejścia;\n"
               "             brak rozwiązania albo więcej niż jedno: komunikat z zakresem\n"
               "             szukania, kod wyjścia 1. WYNIK to symbol wyniku małymi literami.\n"
               "             Szukanego wejścia się nie podaje. Wynik podany kilka razy to\n"
               "             lista celów (--lfull 5 --lfull 10), zmieniających się wolniej\n"
               "             niż zakresy. Bez W cel każdego wiersza daje kolumna wyniku\n"
               "             w pliku --from (Lfull [H] z --find c).\n"
               "\n"
               "--from PLIK  projekty z pliku CSV (- to standardowe wejście): nagłówek z\n"
               "             symbolami wejść, jeden projekt w wierszu, liczby z kropką; plik\n"
               "             arkusza w ustawieniach polskich (średniki między polami, liczby\n"
               "             z przecinkiem albo kropką) i tekst z tabulatorami też; opcje\n"
               "             uzupełniają kolumny, których plik nie ma. Wiersz najwyżej %3\n"
               "             bajtów, liczba najwyżej %4 znaków. Symbol może mieć jednostkę:\n"
               "             Ia [mA], C [µF]. Kolumny tekstu (nazwa, uwagi) przechodzą na\n"
               "             wyjście tak, jak są: w csv na swoim miejscu wśród kolumn, w json\n"
               "             w obiekcie labels, w text wiersz przed projektem. Dwie kolumny\n"
               "             o jednej nazwie i tekst w kolumnie bez nazwy są odrzucane.\n"
               "             Kolumny wyników są pomijane, puste wiersze też (jeden wiersz\n"
               "             o tym na standardowym wyjściu błędów). Plik xlsx albo ods nie:\n"
               "             zapisz go w arkuszu jako CSV.\n"
               "--encoding utf-8|windows-1250|iso-8859-2|utf-16  kodowanie pliku --from;\n"
               "             bez tej opcji UTF-8, UTF-16 po znaczniku BOM albo zerowych\n"
               "             bajtach, a plik, który nie jest UTF-8, jako Windows-1250 (jeden\n"
               "             wiersz o tym na standardowym wyjściu błędów).\n"
               "--format text    (domyślnie) wyniki z opisami, jak w oknie programu\n"
               "--symbols        w formacie text także symbol wyniku po opisie: (Lfull)\n"
               "--format csv     nagłówek z symbolami, liczby z kropką, kolumna notice\n"
               "--format csv-pl  to samo dla arkusza w ustawieniach polskich: średniki,\n"
               "                 liczby z przecinkiem, końce wierszy CR LF, znacznik BOM,\n"
               "                 jednostki w nagłówku (Ia [mA]), pola z przecinkiem\n"
               "                 w cudzysłowie, apostrof przed etykietą zaczynającą się\n"
               "                 od =, +, - albo @ (--from go zdejmuje)\n"
               "--format json    tablica obiektów, null dla pustego wyniku, notices\n"
               "--plot PLIK.svg, --plot PLIK.png  także wykres (wiersze nadal na standardowym\n"
               "             wyjściu): zakres jednej albo dwóch wielkości to wyniki względem\n"
               "             wielkości zmienianej, jeden panel na jednostkę; przy dwóch\n"
               "             zakresach jedna krzywa na punkt pierwszego (najwyżej %5); projekt\n"
               "             odrzucony to przerwa w krzywej i zacieniony zakres osi x,\n"
               "             z powodem pod tytułem; najwyżej %6 projektów.\n"
               "             Wynik stały w całym zakresie (Umin przy zakresie C) albo bez\n"
               "             wartości w całym zakresie (Rs2, gdy Us2 = Ua) to wiersz uwagi\n"
               "             pod tytułem, nie panel (stały: chyba że --plot-y go wymienia);\n"
               "             lista wartości ma znacznik w każdym punkcie; --find dodaje\n"
               "             panel ze znalezionym wejściem; krzywe, które się pokrywają,\n"
               "             legenda tak nazywa.\n"
               "             Z --simulate zakres ma też wyniki symulacji, a jeden projekt\n"
               "             filtr przebiegi stanu ustalonego, włączenia i zimnego startu\n"
               "             z linią Umin, pentak wzmocnienie względne od f/10 do 100·f\n"
               "             z f i f3dB; tytuł podaje sieć, rezystancje źródła i dławika\n"
               "             albo ra, i co jest idealizacją (--r-choke 0: dławik idealny).\n"
               "--plot-y SYM,...  tylko te wyniki na wykresie zakresu, np. --plot-y Lfull,Lhalf\n"
               "--simulate   sprawdza każdy obliczony projekt w symulatorze ngspice (pakiet\n"
               "             libngspice0) i dopisuje jego wyniki po wynikach obliczenia:\n"
               "             filtr: z dławikiem Lfull (prostownik pełnookresowy, _full)\n"
               "             i Lhalf (półokresowy, _half) stan ustalony, włączenie aż do\n"
               "             ustalenia (najwyżej 60 s) i zimny start bez obciążenia, aż\n"
               "             najwyższe napięcie żadnego kondensatora już nie rośnie: granica\n"
               "             bez obciążenia, do której kondensatory się doładowują (co do\n"
               "             1e-4 A), i przebieg, aż odcinek nie podniesie szczytu ponad nią\n"
               "             i wcześniejszy o więcej niż 1e-4 (co najmniej tyle co włączenie\n"
               "             albo dwie sekundy, najwyżej 60 s): A, humC1, humOut, humC1Pk,\n"
               "             humOutPk (połowa tętnień międzyszczytowych, z harmonicznymi),\n"
               "             kSim, Uout, Usec (A/√2), IsecRms, IC1rms (prąd samego C1),\n"
               "             IdPeak, IdRms,\n"
               "             PIV (najwyższe napięcie wsteczne diody albo anody: stan ustalony,\n"
               "             włączenie i zimny start), UoutOn, UC1On, tOn, UoutCold, UC1Cold,\n"
               "             f0, f0in; ostrzeżenia:\n"
               "             większy z humOut i humOutPk > p, kSim < 1 (filtr wzmacnia\n"
               "             przydźwięk), tętnienia albo ich harmoniczna do piątej w granicach\n"
               "             25 % od f0 albo f0in,\n"
               "             napięcie po włączeniu albo przy zimnym starcie powyżej Umin,\n"
               "             każda przekroczona granica z katalogu (--c1-max … --rt-min)\n"
               "             z wielkością, granicą i prostownikiem;\n"
               "             --rectifier lampa: każda anoda I = P·max(V, 0)^1,5 z P = I/V^1,5\n"
               "             z punktu --drop V@MA, pełnookresowo dwie anody na uzwojeniu\n"
               "             z odczepem (A to amplituda każdej połowy), półokresowo jedna;\n"
               "             bez żarzenia, bez ograniczenia emisji i bez nagrzewania (zimny\n"
               "             start z lampą od razu gorącą); bez danych lamp w programie;\n"
               "             pentak: pasmo (analiza AC), katoda z nachyleniem S·(Ia+Is2)/Ia:\n"
               "             gainMid, gainAtF, f3dB, lossCs, lossL, lossCk (udziały elementów\n"
               "             w gainAtF), fcCs, fcL, fcCk; ostrzeżenie, gdy gainAtF < -3 dB.\n"
               "             W formacie text wyniki symulacji z 4 cyframi znaczącymi.\n"
               "%8"
               "             Najwyżej %7 projektów; projekt najwyżej 60 s czasu procesora,\n"
               "             nie zegara. Każda z tych opcji prócz --jobs może być kolumną\n"
               "             pliku --from, nazwaną jak opcja bez kresek, z jednostką\n"
               "             w nawiasie albo bez (r-choke [Ω], ra, drop): wiersz bierze\n"
               "             wartość swojej komórki, a pustą wypełnia opcja z polecenia;\n"
               "             zła wartość odrzuca tylko swój wiersz, inna jednostka cały plik.\n"
               "--help, --version\n"
               "\n"
               "Komunikaty obliczeń: w formacie text na standardowym wyjściu błędów, z tytułem,\n"
               "po etykietach projektu z pliku i jego wejściach, gdy się zmieniają; w csv\n"
               "w kolumnie notice, w json w tablicy notices.\n"
               "\n"
               "Kod wyjścia: 0 wszystkie projekty obliczone (także z ostrzeżeniem), 1 obliczenie\n"
               "odrzuciło któryś projekt (pozostałe są wypisane), 2 wywołania nie da się użyć\n"
               "(jeden wiersz na standardowym wyjściu błędów, nic na standardowym wyjściu),\n"
               "3 zapis się nie udał (brak miejsca, zamknięte wyjście, czytelnik potoku\n"
               "zakończył pracę, plik wykresu, którego nie da się zapisać; jeden wiersz\n"
               "na standardowym wyjściu błędów).\n"
               "Z --simulate: 1 także wtedy, gdy symulacja któregoś projektu się nie udała,\n"
               "2 także bez biblioteki ngspice.\n"
               "\n"
               "Przykłady:\n"
               "  lampowe filtr --ia 60 --uwe 300 --c 16 --p 0.05\n"
               "  lampowe pentak --f 40 --ua 300 --s 9 --es 12.5 --us2 200 --is2 5 --ia 40 "
               "--zgl 4 --rs 0.5\n"
               "  lampowe filtr --ia 60 --uwe 300 --c 10:100:10 --p 0.05 --format csv\n"
               "  lampowe pentak --f 10:100:10:log --ua 250 --s 11.3 --es 7.3 --us2 250 "
               "--is2 5.5 --ia 48 --zgl 8 --rs 0.3\n"
               "  lampowe filtr --from projekty.csv --p 0.05 --format csv-pl > wyniki.csv\n"
               "  lampowe filtr --ia 60 --uwe 300 --c 5:100:40 --p 0.05 --plot filtr.svg\n"
               "  lampowe filtr --ia 60 --uwe 300 --c 16 --p 0.05 --simulate --plot sym.svg\n"
               "  lampowe filtr --ia 60 --uwe 300 --p 0.05 --find c --lfull 10\n"
               "  lampowe pentak --f 40 --ua 300 --s 9 --es 12.5 --us2 200 --is2 5 --ia 40 "
               "--zgl 4 --zgl 8 --zgl 16 --rs 0.5 --format csv\n")
        .arg(Subcommands(), QString::number(MaxRunRows), QString::number(MaxRecordBytes),
             QString::number(MaxNumberCell), QString::number(MaxPlotSeries),
             QString::number(MaxPlotRows), QString::number(MaxSimulatedRows),
             SimulationOptionLines());
}

// Ends with a newline, as HelpText does.
QString VersionText()
{
    return QStringLiteral("lampowe ") + QLatin1String(calc::ProjectVersion) + QLatin1Char('\n');
}

} // namespace lampowe
