#pragma once

namespace pipfold::test {

// A left click at a point of the X screen named by DISPLAY, as a mouse would
// make it: the server hands it to whichever window is on top there.
// False when no X server answers.
bool XPointerClick(int x, int y);

}  // namespace pipfold::test
