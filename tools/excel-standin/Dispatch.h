// IDispatch by hand: each object lists its members in a name table and
// answers one Invoke per call. Refusals become DISP_E_EXCEPTION with a
// description, as Excel reports its own errors.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace standin {

// Thrown by a member to refuse the call; the text reaches the client.
struct Refusal {
  std::wstring text;
};

// What every object of the server shares: how many calls it has answered,
// for the client's measurements, and a renumbering of the members that
// tests use to make ids given out earlier stop working.
struct DispatchState {
  long invokes = 0;
  long lookups = 0;
  // Calls still answered with the present numbers; once they have been
  // answered, every member of every object moves by kRenumberStep before
  // the next look-up or call. -1: never.
  long callsBeforeRenumbering = -1;
  DISPID offset = 0;

  static constexpr DISPID kRenumberStep = 1000;

  // A busy spell, as when the user types in a cell: once this many more
  // calls have been answered, every incoming call is turned away for
  // busyMilliseconds, or until the user leaves the cell (EndBusy).
  // -1: never.
  long callsBeforeBusy = -1;
  DWORD busyMilliseconds = 0;
  ULONGLONG busyUntil = 0;  // GetTickCount64 at the spell's end

  void RenumberIfDue() noexcept {
    if (callsBeforeRenumbering != 0) return;
    offset += kRenumberStep;
    callsBeforeRenumbering = -1;
  }

  void BusyAfter(long calls, DWORD milliseconds) noexcept {
    busyMilliseconds = milliseconds;
    callsBeforeBusy = calls;
    if (calls == 0) StartBusy();
  }
  // Counts one answered call towards the spell.
  void CountTowardsBusy() noexcept {
    if (callsBeforeBusy > 0 && --callsBeforeBusy == 0) StartBusy();
  }
  bool Busy() const noexcept { return GetTickCount64() < busyUntil; }
  // Enter or Esc in the window: a spell under way ends at once.
  void EndBusy() noexcept { busyUntil = 0; }

 private:
  void StartBusy() noexcept {
    busyUntil = GetTickCount64() + busyMilliseconds;
    callsBeforeBusy = -1;
  }
};

enum class Access { Get, Put, Call };

struct Member {
  const wchar_t* name;
  DISPID id;
  bool get;   // a property that can be read (with or without arguments)
  bool put;   // a property that can be written
  bool call;  // a method
};

// The arguments of one call, first to last, by-reference ones dereferenced.
class Args {
 public:
  Args(const DISPPARAMS& params, std::size_t positional, const wchar_t* member);
  std::size_t Count() const noexcept { return values_.size(); }
  // Refuses unless there are between min and max arguments.
  void Expect(std::size_t min, std::size_t max) const;
  // An argument of an integer type; anything else is refused.
  std::int32_t Int(std::size_t i) const;
  // A text argument; anything else is refused.
  std::wstring Text(std::size_t i) const;
  const VARIANT& Raw(std::size_t i) const { return values_[i].v; }

 private:
  struct Value {
    Value() { VariantInit(&v); }
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    Value(Value&& o) noexcept : v(o.v) { VariantInit(&o.v); }
    ~Value() { VariantClear(&v); }
    VARIANT v;
  };
  std::vector<Value> values_;
  const wchar_t* member_;
};

// Results.
void SetText(VARIANT* result, const std::wstring& text);
void SetInt(VARIANT* result, std::int32_t v);
void SetBool(VARIANT* result, bool v);
void SetObject(VARIANT* result, IDispatch* adopted);  // nullptr gives Nothing

// Reads an integer or a Boolean value written to a property.
std::int32_t IntValue(const VARIANT& v, const wchar_t* member);
bool BoolValue(const VARIANT& v, const wchar_t* member);

// COM interfaces have no destructor: an object ends itself in Release,
// through its own virtual destructor below.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class DispatchObject : public IDispatch {
 public:
  explicit DispatchObject(std::shared_ptr<DispatchState> shared) : shared_(std::move(shared)) {}
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;
  // Only Release ends an object; COM clients never see the destructor.
  virtual ~DispatchObject() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* info, UINT* argError) override;

 protected:
  virtual std::span<const Member> Members() const noexcept = 0;
  // id is the member's own, as its table lists it; value is the written
  // value for Access::Put, otherwise nullptr; result may be nullptr when
  // the caller wants none.
  virtual void Do(DISPID id, Access access, const Args& args, const VARIANT* value,
                  VARIANT* result) = 0;
  const std::shared_ptr<DispatchState>& shared() const noexcept { return shared_; }

 private:
  LONG refs_ = 1;
  std::shared_ptr<DispatchState> shared_;
};
#pragma GCC diagnostic pop

// A new object with one reference for the caller; it ends itself in
// Release when the last reference goes.
template <class T, class... A>
IDispatch* NewObject(A&&... args) {
  return std::make_unique<T>(std::forward<A>(args)...).release();
}

}  // namespace standin
