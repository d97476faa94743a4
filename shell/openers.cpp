/*
 * Holds the program-wide window openers and runs one only when set.
 */
#include "openers.h"

TWindowOpeners &WindowOpeners()
{
    static TWindowOpeners openers;
    return openers;
}

void OpenWindow(const std::function<void()> &opener)
{
    if (opener)
        opener();
}
