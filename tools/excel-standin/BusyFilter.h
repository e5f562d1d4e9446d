// The stand-in's message filter: during a busy spell it turns incoming
// calls away as Excel does while the user is editing a cell.
#pragma once

#include <windows.h>

#include <objbase.h>

#include <memory>

#include "Dispatch.h"

namespace standin {

// COM interfaces have no virtual destructor; the filter lives on the stack
// of the server's apartment and is never released to zero.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class BusyFilter final : public IMessageFilter {
 public:
  explicit BusyFilter(std::shared_ptr<const DispatchState> state) : state_(std::move(state)) {}
  virtual ~BusyFilter() = default;
  BusyFilter(const BusyFilter&) = delete;
  BusyFilter& operator=(const BusyFilter&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override;
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD, DWORD) override;
  DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override;

 private:
  std::shared_ptr<const DispatchState> state_;
};
#pragma GCC diagnostic pop

// The filter registered on this thread's apartment for the life of the
// object; the one it replaced comes back afterwards.
class FilterRegistration {
 public:
  explicit FilterRegistration(IMessageFilter* filter);
  ~FilterRegistration();
  FilterRegistration(const FilterRegistration&) = delete;
  FilterRegistration& operator=(const FilterRegistration&) = delete;

 private:
  IMessageFilter* previous_ = nullptr;
  bool registered_ = false;
};

}  // namespace standin
