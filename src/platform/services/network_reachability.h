#pragma once
// Network reachability of this machine, read from the kernel without sending anything: the
// machine counts as reachable when some interface other than loopback is up and running with an
// address, or the routing table has a default route. A machine in a network namespace of its
// own (`unshare -n`) has only its loopback and no routes, so it reads as unreachable.
//
// Each reading asks the kernel afresh (getifaddrs, /proc/net/route); it costs a few system
// calls, so callers poll it on a timer, not every frame. Thread-safe.
namespace rb {

bool ReadNetworkReachable();

}  // namespace rb
