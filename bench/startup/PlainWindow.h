#pragma once
// The floor of an X server: a bare Xlib window that maps, fills itself on each expose and waits
// until it is killed. The start-up bench measures it beside the program under test.

namespace startup {

int RunPlainWindow();

}  // namespace startup
