#pragma once

class MainPanel;

// Places the input and microphone pages into the main window: the source
// selector at the left of the top row, the sub-source mixer in the title bar,
// the mixing grid (its columns under the channel boxes) and the microphone
// page as overlays of the home page, built when first shown.
namespace InputPages {

void install(MainPanel* panel);

} // namespace InputPages
