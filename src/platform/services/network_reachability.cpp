#include "platform/services/network_reachability.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace rb {
namespace {

bool HasLiveInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool live = false;
    for (const ifaddrs* it = list; it && !live; it = it->ifa_next) {
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        live = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return live;
}

// /proc/net/route: a header line, then one line per route, tab-separated, the destination in
// hex as its second field. A default route has destination 00000000. Read into a buffer on the
// stack: this is polled while the game runs.
bool HasDefaultRoute() {
    const int fd = open("/proc/net/route", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[8192];
    std::size_t used = 0;
    for (;;) {
        const ssize_t n = read(fd, buf + used, sizeof buf - 1 - used);
        if (n <= 0) break;
        used += static_cast<std::size_t>(n);
        if (used == sizeof buf - 1) break;  // a routing table this long has its default early
    }
    close(fd);
    const std::string_view table(buf, used);
    std::size_t line = table.find('\n');
    while (line != std::string_view::npos && line + 1 < table.size()) {
        const std::size_t start = line + 1;
        line = table.find('\n', start);
        const std::string_view row = table.substr(start, line == std::string_view::npos ? line : line - start);
        const std::size_t tab = row.find('\t');
        if (tab == std::string_view::npos) continue;
        if (row.substr(tab + 1, 9) == "00000000\t") return true;
    }
    return false;
}

}  // namespace

bool ReadNetworkReachable() { return HasLiveInterface() || HasDefaultRoute(); }

}  // namespace rb
