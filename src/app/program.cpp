#include "app/program.h"

namespace tessarine {

int runProgram(const QStringList& arguments)
{
    Q_UNUSED(arguments);
    return 0;
}

}
