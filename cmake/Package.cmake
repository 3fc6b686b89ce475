# `cpack -G DEB` in the build tree writes furrow_<version>_<arch>.deb there.

set(FURROW_DEB_MAINTAINER "Furrow developers <maintainers@furrow.invalid>" CACHE STRING
  "Maintainer field of the .deb")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME furrow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D tractor-farming game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FURROW_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION "Drive a tractor through short timed levels: story farming levels
(hitch tools and trailers, work a field of crops), transport runs, checkpoint
races against the clock, and a free mode that pays coins for farmed land.")
# Libraries the executable links come from dpkg-shlibdeps. OpenGL is opened at run time (by SDL
# and libepoxy), so the scan cannot see it: the GLX and EGL loaders and Mesa's drivers, which
# include the software renderer for machines without a GPU driver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri")

include(CPack)
