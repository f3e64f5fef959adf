#include "shell/CChildProgram.h"
