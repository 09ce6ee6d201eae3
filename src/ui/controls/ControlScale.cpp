/*
 * Both factors are fixed at 1.0, so controls draw at nominal size.
 */
#include "ui/controls/ControlScale.h"

double controlScaleX()
{
    return 1.0;
}

double controlScaleY()
{
    return 1.0;
}
