#pragma once

// A header of Darwin's Mach interface that the VST3 SDK includes and uses nothing from.
