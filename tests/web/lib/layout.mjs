// Where the game shows what the tests touch, on its 1080 x 1920 reference screen (x to the
// right, y down from the top left corner), read off the game's own screen: the field, the
// settings gear, the upgrade row's arrow and the boost panels at the row's right end.
export const MAIN_GUN = [540, 1440];
// The band the meteors cross, well above the guns.
export const FIELD_LEFT = [180, 820];
export const FIELD_RIGHT = [900, 820];
export const SETTINGS_GEAR = [1006, 74];
// The arrow just above the upgrade row's right end: a press slides the row to that end, where the
// two boost panels stand.
export const ROW_RIGHT_ARROW = [1016, 1520];
export const DOUBLE_XP_WATCH = [544, 1816];
export const DOUBLE_MONEY_WATCH = [894, 1816];
// In the settings window, the save file buttons the browser's game offers under the switches.
export const SETTINGS_EXPORT = [540, 835];
export const SETTINGS_IMPORT = [540, 965];
