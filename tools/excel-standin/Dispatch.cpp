#include "Dispatch.h"

#include <memory>

namespace standin {

namespace {

BSTR Bstr(const std::wstring& s) {
  return SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
}

bool IsInteger(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
      return true;
    default:
      return false;
  }
}

}  // namespace

Args::Args(const DISPPARAMS& params, std::size_t positional, const wchar_t* member)
    : member_(member) {
  // DISPPARAMS holds the positional arguments last to first, after the
  // named ones.
  for (std::size_t i = 0; i < positional; ++i) {
    VARIANT& src = params.rgvarg[params.cArgs - 1 - i];
    Value value;
    if (FAILED(VariantCopyInd(&value.v, &src))) {
      throw Refusal{std::wstring(member) + L": 引数を読めません。"};
    }
    values_.push_back(std::move(value));
  }
}

void Args::Expect(std::size_t min, std::size_t max) const {
  if (Count() < min || Count() > max) {
    throw Refusal{std::wstring(member_) + L": 引数の数が正しくありません。"};
  }
}

std::int32_t Args::Int(std::size_t i) const { return IntValue(values_.at(i).v, member_); }

std::wstring Args::Text(std::size_t i) const {
  const VARIANT& v = values_.at(i).v;
  if (v.vt != VT_BSTR) {
    throw Refusal{std::wstring(member_) + L": 引数の型が一致しません (文字列が必要です)。"};
  }
  return v.bstrVal == nullptr ? std::wstring() : std::wstring(v.bstrVal, SysStringLen(v.bstrVal));
}

std::int32_t IntValue(const VARIANT& v, const wchar_t* member) {
  if (!IsInteger(v.vt)) {
    throw Refusal{std::wstring(member) + L": 引数の型が一致しません (整数が必要です)。"};
  }
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&v), 0, VT_I4))) {
    throw Refusal{std::wstring(member) + L": 値が範囲を超えています。"};
  }
  return converted.lVal;
}

bool BoolValue(const VARIANT& v, const wchar_t* member) {
  if (v.vt != VT_BOOL) {
    throw Refusal{std::wstring(member) + L": 引数の型が一致しません (ブール値が必要です)。"};
  }
  return v.boolVal != VARIANT_FALSE;
}

void SetText(VARIANT* result, const std::wstring& text) {
  if (result == nullptr) return;
  result->vt = VT_BSTR;
  result->bstrVal = Bstr(text);
}

void SetInt(VARIANT* result, std::int32_t v) {
  if (result == nullptr) return;
  result->vt = VT_I4;
  result->lVal = v;
}

void SetBool(VARIANT* result, bool v) {
  if (result == nullptr) return;
  result->vt = VT_BOOL;
  result->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetObject(VARIANT* result, IDispatch* adopted) {
  if (result == nullptr) {
    if (adopted != nullptr) adopted->Release();
    return;
  }
  result->vt = VT_DISPATCH;
  result->pdispVal = adopted;
}

HRESULT STDMETHODCALLTYPE DispatchObject::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch) {
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE DispatchObject::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG STDMETHODCALLTYPE DispatchObject::Release() {
  const LONG left = InterlockedDecrement(&refs_);
  if (left == 0) {
    std::unique_ptr<DispatchObject> last(this);  // the last reference ends the object
  }
  return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE DispatchObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;  // no type library: names are looked up one by one
  return S_OK;
}

HRESULT STDMETHODCALLTYPE DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return DISP_E_BADINDEX;
}

// During a busy spell the message filter answers SERVERCALL_RETRYLATER
// (BusyFilter.h), and on Windows COM turns the call away before it gets
// here. Wine's COM runs it all the same, so the objects turn it away
// themselves, with what a caller without a filter of its own sees.
HRESULT STDMETHODCALLTYPE DispatchObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                                        DISPID* ids) {
  if (shared_->Busy()) return RPC_E_CALL_REJECTED;
  ++shared_->lookups;
  shared_->RenumberIfDue();
  if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  for (const Member& m : Members()) {
    if (lstrcmpiW(m.name, names[0]) == 0) {
      ids[0] = m.id + shared_->offset;
      // Named arguments are not supported by any member.
      return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE DispatchObject::Invoke(DISPID id, REFIID, LCID, WORD flags,
                                                 DISPPARAMS* params, VARIANT* result,
                                                 EXCEPINFO* info, UINT* argError) {
  if (shared_->Busy()) return RPC_E_CALL_REJECTED;
  ++shared_->invokes;
  shared_->CountTowardsBusy();
  shared_->RenumberIfDue();
  if (shared_->callsBeforeRenumbering > 0) --shared_->callsBeforeRenumbering;
  const Member* member = nullptr;
  for (const Member& m : Members()) {
    if (m.id + shared_->offset == id) member = &m;
  }
  if (member == nullptr) return DISP_E_MEMBERNOTFOUND;
  if (params == nullptr) return E_INVALIDARG;
  if (argError != nullptr) *argError = 0;

  Access access;
  std::size_t positional = params->cArgs;
  VARIANT* value = nullptr;
  if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
    if (!member->put) return DISP_E_MEMBERNOTFOUND;
    // The written value is the one named argument DISPID_PROPERTYPUT.
    if (params->cNamedArgs != 1 || params->rgdispidNamedArgs == nullptr ||
        params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT || params->cArgs < 1) {
      return DISP_E_PARAMNOTOPTIONAL;
    }
    access = Access::Put;
    value = &params->rgvarg[0];
    positional = params->cArgs - 1;
  } else if (params->cNamedArgs != 0) {
    return DISP_E_NONAMEDARGS;
  } else if (member->call && (flags & DISPATCH_METHOD) != 0) {
    access = Access::Call;
  } else if (member->get && (flags & DISPATCH_PROPERTYGET) != 0) {
    access = Access::Get;
  } else {
    return DISP_E_MEMBERNOTFOUND;
  }

  if (result != nullptr) VariantInit(result);
  try {
    const Args args(*params, positional, member->name);
    VARIANT deref;
    VariantInit(&deref);
    if (value != nullptr && FAILED(VariantCopyInd(&deref, value))) {
      throw Refusal{std::wstring(member->name) + L": 値を読めません。"};
    }
    struct Clear {
      VARIANT* v;
      ~Clear() { VariantClear(v); }
    } clear{&deref};
    Do(member->id, access, args, value != nullptr ? &deref : nullptr, result);
    return S_OK;
  } catch (const Refusal& r) {
    if (result != nullptr) VariantClear(result);
    if (info != nullptr) {
      *info = EXCEPINFO{};
      info->scode = static_cast<SCODE>(0x800A03ECL);  // Excel's code for its own errors
      info->bstrSource = Bstr(L"Excel stand-in");
      info->bstrDescription = Bstr(r.text);
    }
    return DISP_E_EXCEPTION;
  } catch (...) {
    if (result != nullptr) VariantClear(result);
    return E_OUTOFMEMORY;
  }
}

}  // namespace standin
