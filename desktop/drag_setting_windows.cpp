#include <windows.h>

#include <string>

#include "desktop/drag_setting.h"

namespace elastica {

namespace {

// The registry's, where QSettings keeps a native setting: no file for
// another program to put in its place.
constexpr wchar_t kKey[] = L"Software\\Elastica\\elastica";
constexpr wchar_t kValue[] = L"drag";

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
  } else if (status != ERROR_FILE_NOT_FOUND && status != ERROR_MORE_DATA) {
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
