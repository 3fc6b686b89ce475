#pragma once
namespace furrow {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

/// The device's internet reachability. A desktop reports its local network; the app sets it from
/// the command line (an offline run) and tests set it directly. Safe to read from any thread.
class Reachability {
  public:
    static NetworkReachability internetReachability();
    static void Set(NetworkReachability r);
    static bool ViaCarrier();
    static bool ViaLocalArea();
    /// Reachable through a carrier data network or a local area network.
    static bool Online() { return ViaCarrier() || ViaLocalArea(); }
};

}  // namespace furrow
