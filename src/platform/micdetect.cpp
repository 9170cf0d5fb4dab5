/*
 * Reports the highest integrity level unless KELD_MARKER_MIC_LEVEL is exactly "low".
 */
#include "micdetect.h"

#include <QString>

bool MICDetect::isCurrentProcessHasMaxMIC()
{
    return qEnvironmentVariable("KELD_MARKER_MIC_LEVEL") != QLatin1String("low");
}
