#pragma once

#include "application.h"

#include <QTest>

#include <cstdio>

// Like QTEST_MAIN, but with the program's own application object. Every
// handler of the program catches its own errors; an error that reached the
// application object instead crossed the toolkit's frames, and fails the
// test program even when every check passed.
#define PRAVIK_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        const int failed = QTest::qExec(&test, argc, argv);                                        \
        if (TApplication::UnguardedErrors() > 0) {                                                 \
            std::fprintf(stderr, "FAIL: %d error(s) crossed the toolkit unguarded\n",              \
                         TApplication::UnguardedErrors());                                         \
            return failed + 1;                                                                     \
        }                                                                                          \
        return failed;                                                                             \
    }
