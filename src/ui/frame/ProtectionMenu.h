#pragma once

class QMenu;

// The File menu's speaker protection entries: the tweeter guard frequency
// (one checked choice) and whether changes of many values mute the output
// while they are sent. A choice is kept at once and applies from the next edit.
QMenu* addProtectionMenu(QMenu* menu);
