#pragma once

#include "application.h"

#include <QTest>

// Like QTEST_MAIN, but with the program's own application object, so errors
// that escape an event handler reach the default error handler as in the
// program.
#define PRAVIK_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
