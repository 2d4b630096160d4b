#include <windows.h>

#include <string>

#include "desktop/drag_setting.h"

namespace elastica {

namespace {

// The registry's, where QSettings keeps a native setting: no file for
// another program to put in its place.
constexpr wchar_t kKey[] = L"Software\\Elastica\\elastica";
constexpr wchar_t kValue[] = L"drag";

// A value as the user's console shows it: UTF-8.
std::string Narrow(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string narrow(std::size_t(size > 0 ? size : 0), '\0');
  if (size > 0) {
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), narrow.data(), size, nullptr,
                          nullptr);
  }
  return narrow;
}

}  // namespace

std::string DragSettingPath() { return "HKEY_CURRENT_USER\\Software\\Elastica\\elastica"; }

KeptDrag ReadDragChoice(const std::string& /*path*/) {
  KeptDrag kept;
  wchar_t rules[16] = {};
  DWORD size = sizeof rules;
  const LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_SZ, nullptr, rules, &size);
  if (status == ERROR_SUCCESS) {
    const std::wstring read(rules);
    if (read == L"natural") kept.natural = true;
    if (read == L"classic") kept.natural = false;
    // A value no version of ours wrote is no choice.
    if (!kept.natural) kept.problem = NotAChoice(DragSettingPath(), Narrow(read));
  } else if (status == ERROR_MORE_DATA || status == ERROR_UNSUPPORTED_TYPE) {
    kept.problem = DragSettingPath() + " holds a drag that is neither natural nor classic";
  } else if (status != ERROR_FILE_NOT_FOUND) {
    kept.problem = "the registry refused to be read";
  }
  return kept;
}

std::string KeepDragChoice(const std::string& /*path*/, bool natural) {
  const std::wstring rules = natural ? L"natural" : L"classic";
  const LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_SZ, rules.c_str(),
                                         DWORD((rules.size() + 1) * sizeof(wchar_t)));
  return status == ERROR_SUCCESS ? std::string() : "the registry refused it";
}

}  // namespace elastica
