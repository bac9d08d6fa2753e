# The installable package: the program, its desktop entry, icon and manual page,
# the workstation's settings files under /etc/morvek, and what it needs at run time.
include(GNUInstallDirs)
# the package holds the program only: packing it must not build every test first
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
install(TARGETS morvek RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/morvek.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/morvek.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# the first line of sys.txt is the server; morvek.ini holds the account (no password
# shipped; the package's postinst makes it 0640 root:morvek)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/sys.txt ${CMAKE_SOURCE_DIR}/config/morvek.ini DESTINATION /etc/morvek)

# compressed as Debian wants them: no time stamp inside, so the package is reproducible
set(MORVEK_PKG_DOCS ${CMAKE_BINARY_DIR}/pacote)
file(MAKE_DIRECTORY ${MORVEK_PKG_DOCS})
foreach(pair "changelog;changelog.Debian.gz" "morvek.1;morvek.1.gz")
  list(GET pair 0 origem)
  list(GET pair 1 destino)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${origem})
  execute_process(COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/${origem}
                  OUTPUT_FILE ${MORVEK_PKG_DOCS}/${destino} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${MORVEK_PKG_DOCS}/changelog.Debian.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morvek)
install(FILES ${MORVEK_PKG_DOCS}/morvek.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Morvek <suporte@morvek.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gerenciamento de autorizada: OS, vendas, caixa, estoque e finanças")
# the summary above is the synopsis; this is the extended description under it
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Programa de desktop que administra uma assistência técnica autorizada de
eletrônicos e o seu balcão de vendas: abertura e acompanhamento de ordens de
serviço, impressão em formulário contínuo, vendas, faturamento no caixa com
parcelamento, recebimento de títulos, contas a pagar, estoque, cadastros,
relatórios e análises.
.
Várias estações compartilham um único banco de dados MariaDB (ou um cluster
Galera). Na primeira execução um assistente prepara este computador como
servidor da loja, com uma conta do banco só com os direitos que o programa
usa, ou aponta para o servidor de outro computador por uma conexão
criptografada. Todos os textos são em português do Brasil.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://morvek.com.br")
# the libraries it links, the MySQL driver, the .xlsx writer it loads, the fonts of the
# printouts, the client tools of the backup and what the postinst runs
set(MORVEK_RUNTIME_DEPENDS
    libc6 libstdc++6 libgcc-s1 zlib1g libsodium23
    libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6printsupport6 libqt6charts6
    libqt6sql6-mysql libxlsxwriter4 libfreexl1 libquazip1-qt6-1 libqrencode4 fonts-liberation mariadb-client passwd openssl)
list(JOIN MORVEK_RUNTIME_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# the shop's server on this computer; pkexec for the assistant's part that needs root
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mariadb-server, pkexec, qt6-translations-l10n")
# the printouts go to the shop's printers through CUPS
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_LIST_DIR}/conffiles ${CMAKE_CURRENT_LIST_DIR}/postinst ${CMAKE_CURRENT_LIST_DIR}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
