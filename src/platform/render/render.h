#pragma once
// The rendering model of the engine layer, in one include: sprite ids, the camera, renderers
// (sprites, shapes, particle systems), visibility, and animators. The tween shortcuts live in
// render_tweens.h (they pull in the tween engine).
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_manager.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/render/visibility_system.h"
