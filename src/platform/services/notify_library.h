#pragma once
// The desktop's notification library (and the two object libraries it stands on), opened when
// the first reminder service starts on a desktop with a session bus (see
// platform/core/loaded_library.h): a headless run never loads it. The functions are pointers of
// rb with the library's own names, so inside rb notify_init(...) is a call through the table.
#include <libnotify/notify.h>

#include "platform/core/loaded_library.h"

#define RB_NOTIFY_FUNCTIONS(X)                                                                         \
    X(notify_init) X(notify_uninit) X(notify_notification_new) X(notify_notification_set_hint)         \
    X(notify_notification_set_app_name) X(notify_notification_set_category) X(notify_notification_show) \
    X(notify_notification_close) X(g_object_unref) X(g_variant_new_string) X(g_variant_new_boolean)    \
    X(g_error_free)

namespace rb {

// Opens the library. False with the reason when it is missing or too old.
bool OpenNotifyLibrary(std::string& error);

#define RB_NOTIFY_DECLARE_POINTER(name) extern decltype(&::name) name;
RB_NOTIFY_FUNCTIONS(RB_NOTIFY_DECLARE_POINTER)
#undef RB_NOTIFY_DECLARE_POINTER

}  // namespace rb
