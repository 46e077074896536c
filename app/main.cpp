#include "app/ProjectChartApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessival"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral(TESSIVAL_VERSION));
    CProjectChartApp app(QApplication::arguments().mid(1));
    return app.Run();
}
