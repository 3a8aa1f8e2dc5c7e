#include "common/appstart.h"
#include "pentak/form1.h"

int main(int argc, char *argv[])
{
    calc::AppStart app(argc, argv, QStringLiteral("pentak"),
                       QStringLiteral(PENTAK_DESKTOP_ID), QLocale::system());
    pentak::Form1 window(app.locale());
    window.show();
    return app.exec();
}
