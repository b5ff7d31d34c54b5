#pragma once
// The interface toolkit in one include, and how its pieces fit.
//
//   rect_transform.h     RectTransform: anchors, pivot, size, offsets; canvas and screen rects
//   canvas.h             Canvas: screen canvases fitted to the 1080 x 1920 reference, world
//                        canvases through a camera; the list of active root canvases
//   graphic.h            Graphic (colour, tint, raycastTarget)
//   image.h, text.h      Image (sprite, fill shapes), Text (version, rich-text runs)
//   rich_text.h          the <b>, <i>, <color>, <size> markup parser
//   selectable.h         Selectable (interactable, pressed/disabled tint), Button
//   toggle.h, slider.h   Toggle and ToggleGroup, Slider
//   scroll_rect.h        ScrollRect: dragging, inertia, normalized position
//   canvas_group.h       CanvasGroup (fade groups), RectMask2D
//   layout_group.h       HorizontalLayoutGroup, VerticalLayoutGroup
//   pointer_event.h      PointerEvent, RaycastResult, the IPointer...Handler interfaces
//   graphic_raycaster.h  GraphicRaycaster: what is under a screen point
//   event_system.h       EventSystem: the UI input switch and the routing of touches
//   ui_event.h           UiEvent: listener lists of widgets, bound to game operations
//   ui_walk.h            the canvas walk and the draw list the window backend reads
//   ui_tweens.h          tween shortcuts: fades, colour, fill, slider value, scroll position
//
// Building a UI object: RectTransform::Create(scene, name, parent), then add widgets to its
// object. Positions are canvas units; screen points are pixels from the bottom-left.
//
// The window backend, per frame:
//   input    feed rb::Input (input.h) between frames: mouse as Input::kMousePointer, each finger
//            with its own id, Escape as Key::Back; window points through Screen::FromTopLeft;
//            Screen::SetSize on start-up and on every resize of the drawable.
//   drawing  Canvas::GetActiveCanvases, then CollectDrawItems per canvas, bottom first (world
//            canvases, which come first, belong with the world; screen canvases over all).
//            Image: Sprites::Name(sprite()) picks the picture, FillShape() gives the polygon and its
//            texture coordinates; draw in item.color. Text: render plainText() by runs() at
//            fontSize (scaled by the length of localToScreen's x axis), runs without a colour in
//            the Text's color() RGB, aligned in rect; keep the texture while version() (and the
//            rect width, when wrapping) stay the same; draw it modulated by the tint's RGB and
//            item.color.a. Clip to item.clip when item.clipped.
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/ui_walk.h"
