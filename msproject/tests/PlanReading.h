#pragma once

#include "msproject/server/Plan.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

// A plan read from its XML as the stand-in reads a file of that name; the
// test fails where it does not read.
inline CPlan ReadPlan(const QByteArray& xml, const QString& fileName = QStringLiteral("Plan.xml"))
{
    CPlan plan;
    QString error;
    EXPECT_TRUE(plan.Read(xml, fileName, error)) << error.toStdString();
    return plan;
}
