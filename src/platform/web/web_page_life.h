#pragma once
// The page's life is the application's. The page hidden (visibilitychange) or left (pagehide)
// is the pause: the game writes its away stamp, saves and schedules its reminders, then every
// unsaved change is flushed and the whole data folder goes to the browser's storage. The page
// shown again (or brought back from the back-forward cache) is the resume, which offers the
// offline earnings. Blur and focus mean nothing here: a page that is visible plays.
namespace rb::web {

// Listens to the page from now on; the current engine (Engine::Current) follows it. A page
// that is hidden already pauses at once.
void StartPageLife();

}  // namespace rb::web
