#include "shell/CLog.h"
#include <QString>
#include "CLocal.h"
