#include "shell/CProgramStartup.h"
