// Late-bound OLE Automation: members called by name through IDispatch on
// whatever reference a variant holds, as a scripting client would.
//
// Every failure throws AutomationError. A reference that is empty or holds
// no object fails the call on it, not the assignment that produced it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BusyWait.h"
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

// Calls by name on objects of one kind (Excel's cells, say), looking each
// name up only on its first call and reusing the member's id on every
// object of the kind after that. A look-up costs a round trip into the
// server's process just as the call does, so this halves the trips of a
// long run of calls, while the calls themselves stay exactly the same.
//
// Should a reused id be refused as unknown (an object of the kind that
// numbers its members differently), the name is looked up again on that
// object and the call is made once more.
//
// A look-up or call that a busy Excel turns away waits as the BusyWait
// given says; by default it fails at once.
class MemberIds {
 public:
  MemberIds() noexcept = default;
  explicit MemberIds(BusyWait busy) noexcept : busy_(busy) {}

  // Reads a property; with arguments it is an indexed property such as
  // WorkSheets(1) or Cells(r, c).
  UniqueVariant Get(const UniqueVariant& target, std::wstring_view member,
                    std::initializer_list<UniqueVariant> args = {});

  // Writes a property.
  void Put(const UniqueVariant& target, std::wstring_view member, const UniqueVariant& value);

  // Calls a method and returns what it returned (empty for none).
  UniqueVariant Call(const UniqueVariant& target, std::wstring_view member,
                     std::initializer_list<UniqueVariant> args = {});

 private:
  UniqueVariant Invoke(const UniqueVariant& target, std::wstring_view member, WORD flags,
                       std::initializer_list<UniqueVariant> args, const UniqueVariant* putValue);

  DISPID LookUp(IDispatch* dispatch, std::wstring_view member) const;
  // One call by id. An exception raised by the server is thrown at once;
  // any other failure is returned, so the caller may look the name up
  // again.
  HRESULT InvokeId(IDispatch* dispatch, DISPID id, std::wstring_view member, WORD flags,
                   std::initializer_list<UniqueVariant> args, const UniqueVariant* putValue,
                   UniqueVariant& result) const;

  BusyWait busy_;
  // Only a handful of names per kind: a list beats a map.
  std::vector<std::pair<std::wstring, DISPID>> ids_;
};

// The same calls for a single call: the name is looked up every time.
UniqueVariant Get(const UniqueVariant& target, std::wstring_view member,
                  std::initializer_list<UniqueVariant> args = {});
void Put(const UniqueVariant& target, std::wstring_view member, const UniqueVariant& value);
UniqueVariant Call(const UniqueVariant& target, std::wstring_view member,
                   std::initializer_list<UniqueVariant> args = {});

}  // namespace excel
