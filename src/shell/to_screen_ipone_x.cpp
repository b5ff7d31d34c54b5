/*
 * Shifts an object vertically once, at creation, by the sum of the offsets whose pixel size
 * matches either screen side: 2048 by 2436 takes both, and a zero sum leaves the position
 * unwritten.
 */
#include "shell/to_screen_ipone_x.h"

#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/services/device.h"
#include "platform/services/services.h"

namespace rb::game {

void ToScreenIponeX::Awake() {
    if (Services::device().platform() != DevicePlatform::Desktop) return;
    const int w = Screen::width(), h = Screen::height();
    auto is = [&](int px) { return w == px || h == px; };
    float dy = 0;
    if (is(2436) || is(2688)) dy += MoveYiPhoneX;
    if (is(2048)) dy += MoveYiPad;
    if (dy == 0) return;
    GameObject& g = gameObject();
    const Vec3 p = g.position();
    g.SetPosition({p.x, p.y + dy, p.z});
}

}  // namespace rb::game
