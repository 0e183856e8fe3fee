# Installation and the Debian package. Debian's games keep their program in
# games/ and their data in share/games/<name>; the program finds its content
# from its own folder, so a package unpacked under any root runs as it is.
include(GNUInstallDirs)
set(HF_INSTALL_BINDIR games)
set(HF_INSTALL_CONTENTDIR ${CMAKE_INSTALL_DATADIR}/games/hushfall)
set(HF_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/hushfall)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

file(RELATIVE_PATH content_from_binary /${HF_INSTALL_BINDIR} /${HF_INSTALL_CONTENTDIR})
target_compile_definitions(hf_runner PRIVATE HF_INSTALLED_CONTENT_FROM_BINARY="${content_from_binary}"
  HF_INSTALLED_CONTENT_DIR="${CMAKE_INSTALL_PREFIX}/${HF_INSTALL_CONTENTDIR}")

install(TARGETS hushfall RUNTIME DESTINATION ${HF_INSTALL_BINDIR})
# By folder, so whatever the content gains comes along; the generators stay behind.
install(DIRECTORY content/ DESTINATION ${HF_INSTALL_CONTENTDIR}
  PATTERN generate EXCLUDE PATTERN __pycache__ EXCLUDE PATTERN *.cpp EXCLUDE PATTERN *.py EXCLUDE)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(HF_PACKAGE_MAINTAINER "Hushfall developers <packages@hushfall.com>" CACHE STRING "The package's maintainer")
set(HF_APPSTREAM_ID ${HF_PACKAGE_ID})
# SOURCE_DATE_EPOCH, when set, makes these dates reproducible.
string(TIMESTAMP HF_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP HF_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
# The menu starts the game by its full path: a desktop session's PATH may lack games/.
set(HF_INSTALLED_EXECUTABLE ${CMAKE_INSTALL_PREFIX}/${HF_INSTALL_BINDIR}/hushfall)
configure_file(${packaging}/hushfall.desktop.in ${PROJECT_BINARY_DIR}/packaging/hushfall.desktop @ONLY)
configure_file(${packaging}/hushfall.metainfo.xml.in ${PROJECT_BINARY_DIR}/packaging/hushfall.metainfo.xml @ONLY)
configure_file(${packaging}/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
configure_file(${packaging}/hushfall.6 ${PROJECT_BINARY_DIR}/packaging/hushfall.6 COPYONLY)
# Debian wants these compressed to the full and without a timestamp.
execute_process(COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/packaging/hushfall.6
  COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/hushfall.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/hushfall.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${packaging}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_BINARY_DIR}/packaging/hushfall.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging}/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${HF_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hushfall)
set(CPACK_PACKAGE_VENDOR "Hushfall developers")
set(CPACK_PACKAGE_CONTACT ${HF_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person horror escape through haunted houses")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://hushfall.com/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens the OpenGL libraries only at run time (GLX under X11, EGL under
# Wayland), so the scan of what the game links does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
# The game draws its text with DejaVu Sans and falls back to a plainer font
# without it; the window needs an OpenGL driver.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary above this and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Follow the dog through seven haunted houses: search drawers and cabinets,
carry keys, meat and a water can, burn a letter, purify and bury a body,
and open each house's lock before its countdown runs out and the enemies
pour in.")
include(CPack)
