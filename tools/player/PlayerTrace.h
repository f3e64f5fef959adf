#pragma once

#include <QStringList>

// When VELMOR_PLAYER_TRACE names a file, every start of the player appends one JSON
// line {"cwd": ..., "args": [...]} to it, so that tests and users can see what the
// front-ends started and where.
namespace PlayerTrace {
void recordStart(const QStringList &arguments);
}
