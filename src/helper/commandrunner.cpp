/*
 * Defines CommandRunner's destructor out of line as defaulted.
 */
#include "helper/commandrunner.h"

CommandRunner::~CommandRunner() = default;
