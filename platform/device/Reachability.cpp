/*
 * Keeps the process-wide reachability in one atomic that starts as local area network and changes
 * only through Set; nothing here probes the network, and NotReachable makes both Via queries
 * false.
 */
#include "platform/device/Reachability.h"

#include <atomic>

namespace furrow {
namespace {
std::atomic<NetworkReachability> gState{NetworkReachability::ReachableViaLocalAreaNetwork};
}

NetworkReachability Reachability::internetReachability() { return gState.load(); }
void Reachability::Set(NetworkReachability r) { gState.store(r); }
bool Reachability::ViaCarrier() {
    return gState.load() == NetworkReachability::ReachableViaCarrierDataNetwork;
}
bool Reachability::ViaLocalArea() {
    return gState.load() == NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace furrow
