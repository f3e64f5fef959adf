#pragma once

class CCfg;

// Writes the engine configuration to its file (the application object's configuration
// path). Every save of either program goes through here, so that a failed one is always
// reported to the user (CUserNotices) with the file and the system's reason.
class CConfigurationFile
{
public:
    // False (and reported) when the file could not be written; null writes nothing.
    static bool save(CCfg *configuration);
};
