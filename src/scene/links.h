#pragma once
// The ports by which the game's folders reach each other (each folder's <folder>_port.h). The
// scene builder fills them as it builds each folder's owner and hands each controller the ports
// it uses; a port not yet built is the folder's null port.
namespace rb::game {

class AdsPort;
class EconomyPort;
class GunsPort;
class ShellPort;

struct Links {
    EconomyPort* economy = nullptr;  // MiningController
    AdsPort* ads = nullptr;          // AdRewardController
    GunsPort* guns = nullptr;        // AutoLaserToggle
    ShellPort* shell = nullptr;      // ShellController
};

}  // namespace rb::game
