#include "Automation.h"

#include <objbase.h>
// The toolchain's own owning COM pointer: one reference, released at the
// end of its scope, copies taking their own.
#include <wrl/client.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AutomationError.h"

namespace excel {

using Microsoft::WRL::ComPtr;

namespace {

// The system's text for the code behind an exception that brought no
// description of its own.
std::wstring ExceptionText(EXCEPINFO& info) {
  UniqueBstr source;
  UniqueBstr description;
  UniqueBstr helpFile;
  *source.Put() = info.bstrSource;
  *description.Put() = info.bstrDescription;
  *helpFile.Put() = info.bstrHelpFile;
  info.bstrSource = info.bstrDescription = info.bstrHelpFile = nullptr;
  std::wstring text = description.Text();
  if (text.empty()) {
    const HRESULT code =
        info.scode != 0 ? info.scode : MAKE_HRESULT(1, FACILITY_DISPATCH, info.wCode);
    text = SystemErrorText(code);
  }
  return text;
}

IDispatch* DispatchOf(const UniqueVariant& target, std::wstring_view member) {
  const VARIANT& v = target.Get();
  if (v.vt == VT_DISPATCH && v.pdispVal != nullptr) return v.pdispVal;
  if (v.vt == (VT_DISPATCH | VT_BYREF) && v.ppdispVal != nullptr && *v.ppdispVal != nullptr) {
    return *v.ppdispVal;
  }
  throw AutomationError(E_POINTER, L"オートメーション オブジェクトがありません。",
                        std::wstring(member));
}

// What a server answers to an id it does not know (any more).
bool RefusesId(HRESULT hr) { return hr == DISP_E_MEMBERNOTFOUND || hr == DISP_E_UNKNOWNNAME; }

CLSID ClassOf(std::wstring_view progId) {
  const std::wstring id(progId);
  CLSID clsid{};
  ThrowIfFailed(CLSIDFromProgID(id.c_str(), &clsid), progId);
  return clsid;
}

}  // namespace

DISPID MemberIds::LookUp(IDispatch* dispatch, std::wstring_view member) const {
  std::wstring name(member);
  LPOLESTR names[] = {name.data()};
  DISPID id = DISPID_UNKNOWN;
  ThrowIfFailed(busy_.Run([&] {
    return dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  }),
                member);
  return id;
}

HRESULT MemberIds::InvokeId(IDispatch* dispatch, DISPID id, std::wstring_view member, WORD flags,
                            std::initializer_list<UniqueVariant> args,
                            const UniqueVariant* putValue, UniqueVariant& result) const {
  // DISPPARAMS lists the arguments last to first; a written value comes
  // first of all, as the one named argument DISPID_PROPERTYPUT. The
  // VARIANTs are shallow copies: the callers keep ownership.
  std::vector<VARIANTARG> argv;
  argv.reserve(args.size() + 1);
  if (putValue != nullptr) argv.push_back(putValue->Get());
  for (auto it = args.end(); it != args.begin();) {
    --it;
    argv.push_back(it->Get());
  }
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params{};
  params.rgvarg = argv.empty() ? nullptr : argv.data();
  params.cArgs = static_cast<UINT>(argv.size());
  if (putValue != nullptr) {
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }

  EXCEPINFO info{};
  UINT argError = 0;
  const HRESULT hr = busy_.Run([&] {
    return dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                            putValue != nullptr ? nullptr : result.Put(), &info, &argError);
  });
  if (hr == DISP_E_EXCEPTION) {
    if (info.pfnDeferredFillIn != nullptr) info.pfnDeferredFillIn(&info);
    const HRESULT code = info.scode != 0 ? info.scode : hr;
    throw AutomationError(code, ExceptionText(info), std::wstring(member));
  }
  return hr;
}

ComApartment::ComApartment() {
  ThrowIfFailed(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE),
                L"CoInitializeEx");
}

ComApartment::~ComApartment() { CoUninitialize(); }

UniqueVariant CreateObject(std::wstring_view progId) {
  const CLSID clsid = ClassOf(progId);
  ComPtr<IDispatch> dispatch;
  ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                 IID_IDispatch, reinterpret_cast<void**>(dispatch.GetAddressOf())),
                progId);
  return UniqueVariant::Dispatch(dispatch.Detach());
}

UniqueVariant GetActiveObject(std::wstring_view progId) {
  const CLSID clsid = ClassOf(progId);
  ComPtr<IUnknown> unknown;
  ThrowIfFailed(::GetActiveObject(clsid, nullptr, unknown.GetAddressOf()), progId);
  ComPtr<IDispatch> dispatch;
  ThrowIfFailed(
      unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.GetAddressOf())),
      progId);
  return UniqueVariant::Dispatch(dispatch.Detach());
}

UniqueVariant MemberIds::Invoke(const UniqueVariant& target, std::wstring_view member, WORD flags,
                                std::initializer_list<UniqueVariant> args,
                                const UniqueVariant* putValue) {
  IDispatch* dispatch = DispatchOf(target, member);
  auto known = std::find_if(ids_.begin(), ids_.end(),
                            [&](const auto& entry) { return entry.first == member; });
  const bool reused = known != ids_.end();
  if (!reused) known = ids_.emplace(ids_.end(), std::wstring(member), LookUp(dispatch, member));

  UniqueVariant result;
  HRESULT hr = InvokeId(dispatch, known->second, member, flags, args, putValue, result);
  if (reused && RefusesId(hr)) {
    known->second = LookUp(dispatch, member);
    hr = InvokeId(dispatch, known->second, member, flags, args, putValue, result);
  }
  ThrowIfFailed(hr, member);
  return result;
}

UniqueVariant MemberIds::Get(const UniqueVariant& target, std::wstring_view member,
                             std::initializer_list<UniqueVariant> args) {
  // Scripting clients read indexed properties with both flags, and servers
  // expect that: some members are properties on one object and methods on
  // another.
  return Invoke(target, member, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args, nullptr);
}

void MemberIds::Put(const UniqueVariant& target, std::wstring_view member,
                    const UniqueVariant& value) {
  Invoke(target, member, DISPATCH_PROPERTYPUT, {}, &value);
}

UniqueVariant MemberIds::Call(const UniqueVariant& target, std::wstring_view member,
                              std::initializer_list<UniqueVariant> args) {
  return Invoke(target, member, DISPATCH_METHOD, args, nullptr);
}

UniqueVariant Get(const UniqueVariant& target, std::wstring_view member,
                  std::initializer_list<UniqueVariant> args) {
  return MemberIds().Get(target, member, args);
}

void Put(const UniqueVariant& target, std::wstring_view member, const UniqueVariant& value) {
  MemberIds().Put(target, member, value);
}

UniqueVariant Call(const UniqueVariant& target, std::wstring_view member,
                   std::initializer_list<UniqueVariant> args) {
  return MemberIds().Call(target, member, args);
}

}  // namespace excel
