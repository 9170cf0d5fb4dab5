/*
 * Hands one helper object to KAuth's helper loop under the helper's identifier.
 */
#include "helper/keldadminmarkerhelper.h"
#include "protocol/requestids.h"

#include <KAuth/HelperSupport>

int main(int argc, char **argv)
{
    return KAuth::HelperSupport::helperMain(argc, argv, RequestIds::HelperId.data(), new KeldAdminMarkerHelper);
}
