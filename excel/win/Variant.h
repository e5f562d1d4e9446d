// Owning wrappers of the two OLE Automation value types.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace excel {

// A BSTR, freed with SysFreeString.
class UniqueBstr {
 public:
  UniqueBstr() noexcept = default;
  explicit UniqueBstr(std::wstring_view text);  // throws std::bad_alloc
  UniqueBstr(const UniqueBstr&) = delete;
  UniqueBstr& operator=(const UniqueBstr&) = delete;
  UniqueBstr(UniqueBstr&& other) noexcept;
  UniqueBstr& operator=(UniqueBstr&& other) noexcept;
  ~UniqueBstr() { Reset(); }

  void Reset() noexcept;
  BSTR Get() const noexcept { return b_; }
  BSTR* Put() noexcept;
  BSTR Detach() noexcept;
  std::wstring Text() const {
    return b_ == nullptr ? std::wstring() : std::wstring(b_, SysStringLen(b_));
  }

 private:
  BSTR b_ = nullptr;
};

// A VARIANT, cleared with VariantClear. Also what the program keeps as an
// automation reference: empty, or holding whatever Excel returned.
class UniqueVariant {
 public:
  UniqueVariant() noexcept { VariantInit(&v_); }
  UniqueVariant(const UniqueVariant&) = delete;
  UniqueVariant& operator=(const UniqueVariant&) = delete;
  UniqueVariant(UniqueVariant&& other) noexcept;
  UniqueVariant& operator=(UniqueVariant&& other) noexcept;
  ~UniqueVariant() { Reset(); }

  static UniqueVariant Int32(std::int32_t v) noexcept;
  static UniqueVariant Int16(std::int16_t v) noexcept;
  static UniqueVariant Double(double v) noexcept;
  static UniqueVariant Bool(bool v) noexcept;
  static UniqueVariant Text(std::wstring_view v);
  static UniqueVariant Text(std::u16string_view v);
  static UniqueVariant Dispatch(IDispatch* adopted) noexcept;  // takes the reference

  void Reset() noexcept;
  bool Empty() const noexcept { return v_.vt == VT_EMPTY; }
  const VARIANT& Get() const noexcept { return v_; }
  // For out-parameters: clears what is held and gives the slot to fill.
  VARIANT* Put() noexcept;

  // The held value converted the way automation converts; throws an
  // AutomationError when it does not convert.
  std::int32_t ToInt32(std::wstring_view context) const;
  std::wstring ToText(std::wstring_view context) const;

 private:
  VARIANT v_;
};

}  // namespace excel
