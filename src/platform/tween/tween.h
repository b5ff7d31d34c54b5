#pragma once
// The tween engine in one include: eases, handles, the system and the shortcuts.
#include "platform/tween/ease.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_system.h"
