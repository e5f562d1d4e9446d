#include "Variant.h"

#include <new>
#include <utility>

#include "AutomationError.h"

namespace excel {

UniqueBstr::UniqueBstr(std::wstring_view text)
    : b_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {
  if (b_ == nullptr) throw std::bad_alloc();
}

UniqueBstr::UniqueBstr(UniqueBstr&& other) noexcept : b_(std::exchange(other.b_, nullptr)) {}

UniqueBstr& UniqueBstr::operator=(UniqueBstr&& other) noexcept {
  if (this != &other) {
    Reset();
    b_ = std::exchange(other.b_, nullptr);
  }
  return *this;
}

void UniqueBstr::Reset() noexcept {
  if (BSTR b = std::exchange(b_, nullptr)) SysFreeString(b);
}

BSTR* UniqueBstr::Put() noexcept {
  Reset();
  return &b_;
}

BSTR UniqueBstr::Detach() noexcept { return std::exchange(b_, nullptr); }

UniqueVariant::UniqueVariant(UniqueVariant&& other) noexcept : v_(other.v_) {
  VariantInit(&other.v_);
}

UniqueVariant& UniqueVariant::operator=(UniqueVariant&& other) noexcept {
  if (this != &other) {
    Reset();
    v_ = other.v_;
    VariantInit(&other.v_);
  }
  return *this;
}

void UniqueVariant::Reset() noexcept {
  VariantClear(&v_);
  VariantInit(&v_);
}

VARIANT* UniqueVariant::Put() noexcept {
  Reset();
  return &v_;
}

UniqueVariant UniqueVariant::Int32(std::int32_t v) noexcept {
  UniqueVariant u;
  u.v_.vt = VT_I4;
  u.v_.lVal = v;
  return u;
}

UniqueVariant UniqueVariant::Int16(std::int16_t v) noexcept {
  UniqueVariant u;
  u.v_.vt = VT_I2;
  u.v_.iVal = v;
  return u;
}

UniqueVariant UniqueVariant::Double(double v) noexcept {
  UniqueVariant u;
  u.v_.vt = VT_R8;
  u.v_.dblVal = v;
  return u;
}

UniqueVariant UniqueVariant::Bool(bool v) noexcept {
  UniqueVariant u;
  u.v_.vt = VT_BOOL;
  u.v_.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
  return u;
}

UniqueVariant UniqueVariant::Text(std::wstring_view v) {
  UniqueVariant u;
  u.v_.bstrVal = UniqueBstr(v).Detach();
  u.v_.vt = VT_BSTR;
  return u;
}

UniqueVariant UniqueVariant::Text(std::u16string_view v) {
  // UTF-16 both ways on Windows: the code units carry over unchanged.
  return Text(std::wstring_view(reinterpret_cast<const wchar_t*>(v.data()), v.size()));
}

UniqueVariant UniqueVariant::Dispatch(IDispatch* adopted) noexcept {
  UniqueVariant u;
  u.v_.vt = VT_DISPATCH;
  u.v_.pdispVal = adopted;
  return u;
}

// VariantChangeType takes its source by a non-const pointer but only reads it.
std::int32_t UniqueVariant::ToInt32(std::wstring_view context) const {
  UniqueVariant converted;
  ThrowIfFailed(VariantChangeType(converted.Put(), const_cast<VARIANT*>(&v_), 0, VT_I4), context);
  return converted.v_.lVal;
}

std::wstring UniqueVariant::ToText(std::wstring_view context) const {
  UniqueVariant converted;
  ThrowIfFailed(VariantChangeType(converted.Put(), const_cast<VARIANT*>(&v_), 0, VT_BSTR), context);
  const BSTR b = converted.v_.bstrVal;
  return b == nullptr ? std::wstring() : std::wstring(b, SysStringLen(b));
}

}  // namespace excel
