#include "BusyFilter.h"

namespace standin {

HRESULT STDMETHODCALLTYPE BusyFilter::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IMessageFilter) {
    *out = static_cast<IMessageFilter*>(this);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

DWORD STDMETHODCALLTYPE BusyFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) {
  return state_->Busy() ? SERVERCALL_RETRYLATER : SERVERCALL_ISHANDLED;
}

// The stand-in calls nobody, so it never has a call of its own turned away.
DWORD STDMETHODCALLTYPE BusyFilter::RetryRejectedCall(HTASK, DWORD, DWORD) {
  return static_cast<DWORD>(-1);
}

DWORD STDMETHODCALLTYPE BusyFilter::MessagePending(HTASK, DWORD, DWORD) {
  return PENDINGMSG_WAITDEFPROCESS;
}

FilterRegistration::FilterRegistration(IMessageFilter* filter) {
  registered_ = SUCCEEDED(CoRegisterMessageFilter(filter, &previous_));
}

FilterRegistration::~FilterRegistration() {
  if (!registered_) return;
  IMessageFilter* ours = nullptr;
  CoRegisterMessageFilter(previous_, &ours);
  if (ours != nullptr) ours->Release();
  if (previous_ != nullptr) previous_->Release();
}

}  // namespace standin
