; Elastica's installer for 64-bit Windows, made by scripts/build-windows.sh:
; the programs into Program Files, Start menu entries for wobble and chain,
; and an uninstaller in Apps and Features that removes every file this put
; there. /S installs (and uninstalls) without a question.
; Defines: VERSION, STAGE (the folder to install), FILES (the uninstaller's
; list of them), ICON, OUTFILE.
; A 64-bit installer: it runs where the programs do, and sees Program Files
; and the registry as they do.
Target amd64-unicode

Name "Elastica ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Elastica"
InstallDirRegKey HKLM "Software\Elastica\Install" "Folder"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Elastica"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Elastica ${VERSION} setup"
VIAddVersionKey "LegalCopyright" "MIT licence; Qt under the LGPL"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Elastica"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles
LicenseData "${STAGE}/LICENSE.txt"

Section "Elastica"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Elastica"
  CreateShortcut "$SMPROGRAMS\Elastica\Wobble.lnk" "$INSTDIR\wobble.exe" "" "$INSTDIR\wobble.exe" 0 \
    SW_SHOWNORMAL "" "A braced square of masses and springs falls, bounces and settles"
  CreateShortcut "$SMPROGRAMS\Elastica\Chain.lnk" "$INSTDIR\chain.exe" "" "$INSTDIR\chain.exe" 0 \
    SW_SHOWNORMAL "" "A chain hangs from an anchor and swings when its window moves"
  CreateShortcut "$SMPROGRAMS\Elastica\Read me.lnk" "$INSTDIR\README.txt"
  WriteRegStr HKLM "Software\Elastica\Install" "Folder" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Elastica ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Elastica"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\wobble.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Elastica\Wobble.lnk"
  Delete "$SMPROGRAMS\Elastica\Chain.lnk"
  Delete "$SMPROGRAMS\Elastica\Read me.lnk"
  RMDir "$SMPROGRAMS\Elastica"
!include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Elastica\Install"
  DeleteRegKey /ifempty HKLM "Software\Elastica"
SectionEnd
