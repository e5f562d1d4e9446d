// Test equipment around the stand-in Excel: registering it, starting it as
// a user would, stopping every copy, and reading what it holds.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Automation.h"
#include "Variant.h"

namespace excel::testing {

// The stand-in's executable as a Windows path.
std::wstring StandInPath();

// Runs the stand-in with /regserver and waits for it; true on success.
bool RegisterStandIn();

// Starts the stand-in by hand with extra switches (for instance L"/norot")
// and, unless it was told not to register, waits until the running object
// table has it. False when it did not come up in time.
bool StartStandIn(const std::wstring& switches = L"");

// The top-level windows of class XLMAIN.
std::vector<HWND> ExcelWindows();

// Closes every stand-in and waits for the processes to end (terminating
// those that do not), so no test leaves one behind for the next.
void StopAllStandIns();

// Ends the stand-in process behind a window abruptly, as a crash would.
void KillStandIn(HWND window);

// Pumps messages until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Pumps messages until the condition holds, for as long as the running
// stand-in keeps answering calls of other clients: false only once a
// whole stall has passed without one (or its calls are turned away). A
// loaded machine slows every call across processes many times over, so a
// limit on the whole of a long export fails one that is merely slow.
bool WaitWhileServed(const std::function<bool()>& condition,
                     std::chrono::milliseconds stall = std::chrono::seconds(20));

// The calls the running stand-in has answered: member calls and name
// look-ups, of every client.
struct CallCounts {
  std::int32_t invokes = 0;
  std::int32_t lookups = 0;
};
CallCounts ReadCallCounts();
// The calls made between two readings. Each reading adds one look-up and
// one call per counter; a count includes the call that reads it, so two of
// the four fall between the readings.
CallCounts CallsBetween(const CallCounts& before, const CallCounts& after);

// Reading back through automation.
std::wstring TextOf(const UniqueVariant& v);
UniqueVariant CellOf(const UniqueVariant& sheet, int row, int column);

}  // namespace excel::testing
