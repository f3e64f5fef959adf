#include "studio/CMainViewModel.h"
