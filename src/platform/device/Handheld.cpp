/*
 * Counts vibration requests in one process-wide atomic, so calls from several threads are not
 * lost.
 */
#include "platform/device/Handheld.h"

#include <atomic>

namespace vl {
namespace {
std::atomic<int> gVibrations{0};
}

void Handheld::Vibrate() { ++gVibrations; }
int Handheld::vibrations() { return gVibrations; }
void Handheld::ResetVibrations() { gVibrations = 0; }

}  // namespace vl
