#include "filtr/form1.h"

#include "common/clearcommand.h"
#include "common/shownotice.h"
#include "filtr/computefilter.h"

namespace filtr {

using namespace calc;

namespace {

FormLayout Layout()
{
    const QString NotANumberText = NotANumber().text;
    return {
        QStringLiteral("Daziv arodizizo"),
        {QStringLiteral(":/filtr/icon-16.png"), QStringLiteral(":/filtr/icon-32.png")},
        840, 1830, 9330, 6675,
        {
            Label("Label1", "OBLICZANIE  FILTRU ZASILACZA ANODOWEGO", 360, 120, 4095, 255),
            Label("Label3", "pobierany prąd anodowy Ia", 1560, 480, 1095, 375),
            Field("Text1", 1560, 960, 1095, 375, "Label3", NotANumberText),
            Label("Label7", "[mA]", 3000, 1080, 375, 375),
            Label("Label4", "wyprostowane napięcie anodowe Uwe", 3480, 480, 1695, 375),
            Field("Text2", 3720, 960, 1095, 375, "Label4", NotANumberText),
            Label("Label8", "[V]", 4920, 1080, 375, 255),
            Label("Label2", "pojemność kondensatorów C1=C2", 5520, 480, 1695, 375),
            Field("Text3", 5760, 960, 975, 375, "Label2", NotANumberText),
            Label("Label9", "uF", 6840, 1080, 255, 255),
            Label("Label12", "dopuszczalna wartość przydźwięku", 7440, 240, 1095, 615),
            Field("Text4", 7440, 960, 1095, 375, "Label12", NotANumberText),
            Label("Label13", "%", 8640, 1080, 255, 255),
            Label("Label10", "minimalne wymagane napięcie pracy kondensatorów", 360, 1560, 2655, 375),
            Result("Label6", 360, 2040, 855, 255, "Label10"),
            Label("Label11", "[V]", 1320, 2040, 375, 255),
            Label("Label15", "wymagana wartość filtracji:", 4080, 1560, 1095, 375),
            Result("Label14", 4080, 2040, 975, 255, "Label15"),
            Label("Label5", "współpraca z prostownikiem pełnookresowym", 120, 2520, 3495, 255),
            Label("Label16", "wymagana indukcyjność dławika:", 360, 2880, 1695, 375),
            Result("Label17", 360, 3360, 855, 255, "Label16"),
            Label("Label18", "[H]", 1320, 3360, 255, 255),
            Label("Label19", "współpraca z prostownikiem półokresowym", 120, 3840, 3255, 255),
            Label("Label21", "wymagana indukcyjność dławika", 360, 4200, 1695, 495),
            Result("Label20", 360, 4800, 855, 375, "Label21"),
            Label("Label22", "[H]", 1320, 4800, 375, 255),
            Button("Command4", "przydźwięki dopuszczalne", 6600, 1560, 2655, 495),
            Button("Command1", "OBLICZ", 8040, 2160, 1215, 495),
            Button("Command2", "RESETUJ WARTOŚCI", 8040, 2760, 1215, 495),
            Button("Command3", "POMOC", 8040, 3360, 1215, 495),
            Picture("Image1", ":/filtr/schematic.png", 3600, 2640, 4275, 3975, false),
        },
        {QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"),
         QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Text4"),
         QStringLiteral("Command3"), QStringLiteral("Command4")},
    };
}

} // namespace

const QStringList Form1::FieldNames = {QStringLiteral("Text1"), QStringLiteral("Text2"),
                                       QStringLiteral("Text3"), QStringLiteral("Text4")};
const QStringList Form1::ResultNames = {QStringLiteral("Label6"), QStringLiteral("Label14"),
                                        QStringLiteral("Label17"), QStringLiteral("Label20")};

Notice HelpNotice()
{
    return {QStringLiteral("Program umożliwia obliczanie elementów pojedynczego filtru zasilacza.W "
                           "przypadku ,gdy filtracja jest >120 łączy się dwa filtry pojedyncze o "
                           "mniejszej filtracji ,otrzymując filtr dwustopniowy.Filtracja wypadkowa "
                           "jest iloczynem filtracji składowych .Rysunek pokazuje schemat "
                           "jednoczłonowego filtru zasilacza."),
            QStringLiteral("POMOC"), NoticeKind::Plain};
}

Notice HumLevelNotice()
{
    return {QStringLiteral("W zależności od rodzaju obwodu dopuszcza się inne poziomy przydźwięków. "
                           "Dla lampowych wzmacniaczy akustycznych dopuszcza się tętnienia 0,5% dla "
                           "przeciwsobnych stopni końcowych i 0,02%-0,05% dla stopni sterujących.W "
                           "innych układach dopuszcza się zazwyczaj tętnienia 0,02% do 0,1%."),
            QStringLiteral("DOPUSZCZALNE WARTOŚCI PRZYDŹWIĘKÓW"), NoticeKind::Information};
}

Form1::Form1(const QLocale &locale, QWidget *parent) : CalcForm(Layout(), locale, parent)
{
    onClick("Command1", [this] { applyOutcome(ComputeFilter(texts(FieldNames), numberLocale())); });
    onClick("Command2", [this] { ClearCommand(fields(FieldNames), results(ResultNames)); });
    onClick("Command3", [this] { ShowNotice(HelpNotice(), this); });
    onClick("Command4", [this] { ShowNotice(HumLevelNotice(), this); });
}

} // namespace filtr
