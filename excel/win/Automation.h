// Late-bound OLE Automation: members called by name through IDispatch on
// whatever reference a variant holds, as a scripting client would.
//
// Every failure throws AutomationError. A reference that is empty or holds
// no object fails the call on it, not the assignment that produced it.
#pragma once

#include <initializer_list>
#include <string_view>

#include "Variant.h"

namespace excel {

// COM initialised on this thread as a single-threaded apartment, for the
// life of the object. The program holds one for as long as it runs.
class ComApartment {
 public:
  ComApartment();  // throws AutomationError
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment();
};

// A new instance of the server registered under a program identifier, as
// its dispatch interface (an in-process or a local server).
UniqueVariant CreateObject(std::wstring_view progId);

// The running instance that the server registered in the running object
// table under a program identifier, as its dispatch interface.
UniqueVariant GetActiveObject(std::wstring_view progId);

// Reads a property; with arguments it is an indexed property such as
// WorkSheets(1) or Cells(r, c).
UniqueVariant Get(const UniqueVariant& target, std::wstring_view member,
                  std::initializer_list<UniqueVariant> args = {});

// Writes a property.
void Put(const UniqueVariant& target, std::wstring_view member, const UniqueVariant& value);

// Calls a method and returns what it returned (empty for none).
UniqueVariant Call(const UniqueVariant& target, std::wstring_view member,
                   std::initializer_list<UniqueVariant> args = {});

}  // namespace excel
