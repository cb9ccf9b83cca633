#pragma once

// The version macros of a Mac's AvailabilityMacros.h that the VST3 SDK reads; the deployment target
// comes from the compiler's -target, as on a Mac.
#define MAC_OS_X_VERSION_10_11 101100
#define MAC_OS_X_VERSION_10_13 101300
#define MAC_OS_X_VERSION_MIN_REQUIRED __ENVIRONMENT_MAC_OS_X_VERSION_MIN_REQUIRED__
