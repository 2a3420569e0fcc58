#pragma once

namespace timekeeping {
class Form1;
} // namespace timekeeping

namespace commands {

class FunctionBar;
class KeyboardDispatcher;
class StatusIcons;

// Hands the main window's keys to the dispatcher and its function bar's clicks and pointer moves
// to the bar, for as long as both live.
void bindForm1(timekeeping::Form1 &form1, KeyboardDispatcher &dispatcher, FunctionBar &bar);
// Shows the status icons by their switches and hands them their clicks and pointer moves.
void bindStatusIcons(timekeeping::Form1 &form1, StatusIcons &icons);

} // namespace commands
