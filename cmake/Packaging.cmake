# The Debian package, made by CPack: `cpack -G DEB` in a build folder, or
# `cmake --workflow --preset package` (which scripts/package.sh runs). It holds
# whatever the install rules install, under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${QUORVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "carrier statistics of doped silicon against temperature")
set(CPACK_PACKAGE_DESCRIPTION
  "Quorvane computes how the carrier statistics of doped silicon change with\n"
  "temperature. For one donor level and density and one acceptor level and\n"
  "density it sweeps the temperature from 10 K to 1000 K, solves the charge\n"
  "neutrality condition for the Fermi level at each step, and shows the Fermi\n"
  "level and the electron and hole densities against 1000/T on charts and in a\n"
  "table, which can be saved as a text file and loaded back. The user interface\n"
  "is in Japanese.\n"
  "\n"
  "The command quorvane-sweep computes the same sweep without a display, for\n"
  "scripts and parameter studies.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# The libraries come from dpkg-shlibdeps; the window's fonts are not linked
# but needed all the same: the window's Japanese fonts fall back to them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
# Qt's own texts (the file dialogs) in Japanese; without them those texts stay
# English and everything else works.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
