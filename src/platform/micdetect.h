#pragma once

/**
 * The integrity level of the running process under mandatory integrity control.
 *
 * This system has no mandatory integrity control, so every process runs at the
 * highest level. To see and test the refusal to save system files, start the
 * program with the environment variable KELD_MARKER_MIC_LEVEL=low: the process
 * then reports a lower level. Any other value, or none, means the highest level.
 */
class MICDetect
{
public:
    static bool isCurrentProcessHasMaxMIC();
};
