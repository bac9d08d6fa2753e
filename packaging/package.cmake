# The installable package: the program, its desktop entry and icon, the workstation's
# settings files under /etc/morvek, and what it needs at run time.
include(GNUInstallDirs)
# the package holds the program only: packing it must not build every test first
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
install(TARGETS morvek RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/morvek.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/morvek.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# the first line of sys.txt is the server; morvek.ini holds the account and the backup folder
install(FILES ${CMAKE_CURRENT_LIST_DIR}/sys.txt ${CMAKE_SOURCE_DIR}/config/morvek.ini DESTINATION /etc/morvek)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Morvek <suporte@morvek.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gerenciamento de autorizada: OS, vendas, caixa, estoque e finanças")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://morvek.com.br")
# the libraries it links, the MySQL driver, the .xlsx writer it loads, the fonts of the
# printouts and the client tools of the backup
set(MORVEK_RUNTIME_DEPENDS
    libc6 libstdc++6 libgcc-s1 zlib1g libsodium23
    libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6printsupport6 libqt6charts6
    libqt6sql6-mysql libxlsxwriter4 libfreexl1 libquazip1-qt6-1 fonts-liberation mariadb-client)
list(JOIN MORVEK_RUNTIME_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/conffiles)
include(CPack)
