#include "common/appstart.h"
#include "filtr/form1.h"

int main(int argc, char *argv[])
{
    calc::AppStart app(argc, argv, QStringLiteral("filtr"),
                       QStringLiteral(FILTR_DESKTOP_ID), QLocale::system());
    filtr::Form1 window(app.locale());
    window.show();
    return app.exec();
}
