// A stand-in for Excel's automation server, for tests only.
//
//   excel-standin /regserver     registers it as "Excel.Application"
//   excel-standin /unregserver   removes the registration
//   excel-standin -Embedding     started by COM for CoCreateInstance: no
//                                workbook, window hidden until Visible
//   excel-standin [/nobook] [/norot]
//                                started by hand, as a user starts Excel:
//                                window shown, one workbook "Book1", and
//                                registered in the running object table
//                                (/nobook: without a workbook; /norot:
//                                not registered)
//
// The process ends when its window is closed or Quit is called. Enter or
// Esc sent to the window ends a busy spell, as they end typing in a cell.
#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

#include <array>
#include <memory>
#include <string>

#include "BusyFilter.h"
#include "Objects.h"

namespace {

// {5B1C7D40-2A6E-4C7B-9A11-3E5D77218C01}
constexpr CLSID kClsid = {
    0x5b1c7d40, 0x2a6e, 0x4c7b, {0x9a, 0x11, 0x3e, 0x5d, 0x77, 0x21, 0x8c, 0x01}};
constexpr wchar_t kClsidText[] = L"{5B1C7D40-2A6E-4C7B-9A11-3E5D77218C01}";
constexpr wchar_t kProgId[] = L"Excel.Application";
constexpr wchar_t kWindowClass[] = L"XLMAIN";
constexpr wchar_t kTitle[] = L"Excel スタンドイン";

// Wine reads classes from the machine's part of the registry only, so the
// stand-in registers there.
constexpr wchar_t kClasses[] = L"Software\\Classes\\";

bool SetDefault(const std::wstring& key, const std::wstring& value) {
  return RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), nullptr, REG_SZ, value.c_str(),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

int Register() {
  std::array<wchar_t, 32768> exe{};
  GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
  const std::wstring clsidKey = std::wstring(kClasses) + L"CLSID\\" + kClsidText;
  const bool ok =
      SetDefault(std::wstring(kClasses) + kProgId + L"\\CLSID", kClsidText) &&
      SetDefault(clsidKey, L"Excel stand-in") && SetDefault(clsidKey + L"\\ProgID", kProgId) &&
      SetDefault(clsidKey + L"\\LocalServer32", L"\"" + std::wstring(exe.data()) + L"\"");
  return ok ? 0 : 1;
}

int Unregister() {
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(kClasses) + kProgId).c_str());
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(kClasses) + L"CLSID\\" + kClsidText).c_str());
  return 0;
}

// The one class object. It lives as long as the process, so its reference
// count is not kept. (COM interfaces have no virtual destructor.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Factory final : public IClassFactory {
 public:
  explicit Factory(IDispatch* app) : app_(app) {}
  virtual ~Factory() = default;
  Factory(const Factory&) = delete;
  Factory& operator=(const Factory&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    return app_->QueryInterface(iid, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  IDispatch* app_;
};
#pragma GCC diagnostic pop

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  switch (msg) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        auto* dispatch =
            reinterpret_cast<standin::DispatchState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (dispatch != nullptr) dispatch->EndBusy();
      }
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

bool HasSwitch(const std::wstring& line, const wchar_t* name) {
  return line.find(std::wstring(L"/") + name) != std::wstring::npos ||
         line.find(std::wstring(L"-") + name) != std::wstring::npos;
}

struct Apartment {
  Apartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~Apartment() { CoUninitialize(); }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;
};

struct DispatchRef {
  IDispatch* p;
  ~DispatchRef() {
    CoDisconnectObject(p, 0);  // clients still holding it get an error, not a hang
    p->Release();
  }
};

int Serve(HINSTANCE instance, const std::wstring& line) {
  const bool embedded = HasSwitch(line, L"Embedding");
  const Apartment apartment;

  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kWindowClass;
  if (RegisterClassW(&wc) == 0) return 1;

  auto state = std::make_shared<standin::ExcelState>();
  state->window = CreateWindowExW(0, kWindowClass, kTitle, WS_OVERLAPPEDWINDOW, 40, 40, 640, 480,
                                  nullptr, nullptr, instance, nullptr);
  if (state->window == nullptr) return 1;
  // For Enter and Esc. The state outlives every message the window gets:
  // they stop with the loop below.
  SetWindowLongPtrW(state->window, GWLP_USERDATA,
                    reinterpret_cast<LONG_PTR>(state->dispatch.get()));
  if (!embedded && !HasSwitch(line, L"nobook")) {
    state->AddBook(L"Book1", L"Book1");
    state->nextBookNumber = 2;
  }
  const DispatchRef app{standin::NewApplication(state)};
  Factory factory(app.p);
  standin::BusyFilter filter(state->dispatch);
  const standin::FilterRegistration filterRegistration(&filter);

  // Into the running object table before the class object is offered:
  // registering waits on a call, during which a client's first calls may
  // already be served, and a client that looks for us must find us.
  DWORD rotCookie = 0;
  const bool inRot =
      !HasSwitch(line, L"norot") &&
      SUCCEEDED(RegisterActiveObject(app.p, kClsid, ACTIVEOBJECT_STRONG, &rotCookie));
  DWORD classCookie = 0;
  if (embedded) {
    // One instance per process, as each CoCreateInstance asks for a new Excel.
    if (FAILED(CoRegisterClassObject(kClsid, &factory, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE,
                                     &classCookie))) {
      return 1;
    }
  } else {
    ShowWindow(state->window, SW_SHOW);
  }

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (inRot) RevokeActiveObject(rotCookie, nullptr);
  if (classCookie != 0) CoRevokeClassObject(classCookie);
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) noexcept {
  try {
    const std::wstring line = commandLine != nullptr ? commandLine : L"";
    if (HasSwitch(line, L"regserver") && !HasSwitch(line, L"unregserver")) return Register();
    if (HasSwitch(line, L"unregserver")) return Unregister();
    return Serve(instance, line);
  } catch (...) {
    return 2;
  }
}
