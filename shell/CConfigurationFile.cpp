/*
 * Saves the configuration to the application's configuration path and reports the path and save
 * error on failure.
 */
#include "shell/CConfigurationFile.h"

#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "shell/CUserNotices.h"

bool CConfigurationFile::save(CCfg *configuration)
{
    if (!configuration || !gApp)
        return false;
    if (configuration->Save(gApp->m_cfgFilePath))
        return true;
    CUserNotices::writeFailed(gApp->m_cfgFilePath, configuration->GetSaveError());
    return false;
}
