#include "engine/CAppTypeQt.h"
#include "studio/CScenePreview.h"
