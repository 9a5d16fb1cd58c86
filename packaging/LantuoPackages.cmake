# CPack: one .deb per component, `cmake --build build --target package`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lantuo)
set(CPACK_PACKAGE_VENDOR "lantuo developers")
set(CPACK_PACKAGE_CONTACT "lantuo developers <lantuo@lantuo.github.io>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://lantuo.github.io/")
# The packages install under /usr whatever prefix the build directory has. The options file's
# /etc destination is absolute, so the package is staged through DESTDIR.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client)
if(TARGET lantuo-server)
  list(APPEND CPACK_COMPONENTS_ALL server)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME lantuo)
set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION misc)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the platform and database plugins, the
# players' GStreamer elements and the fonts the pictures are drawn with.
set(CPACK_DEBIAN_CLIENT_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6sql6-sqlite, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-libav, fonts-noto-cjk")
# The first line is the package's synopsis.
set(CPACK_DEBIAN_CLIENT_DESCRIPTION "Stock information and price alerts
Type a six-digit stock code and the main window gathers the live quote and
both market indices, large-trade charts, holdings lines, forum comments,
rumours, reports and announcements for that stock; an alert engine watches
your stocks during trading hours and raises popups. lantuo-cli runs the same
loaders on the command line.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME lantuo-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
# The TV streams are made by gst-launch-1.0 with elements of these plugin sets.
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS
    "adduser, libqt6sql6-sqlite, gstreamer1.0-tools, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad")
# --database keeps the service's tables in PostgreSQL through Qt's driver for it.
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "libqt6sql6-psql, postgresql")
set(CPACK_DEBIAN_SERVER_DESCRIPTION "Web service of the lantuo stock information client
lantuo-server is the client's own web service (phone alerts, shared
settings, comments) and, with --market, a simulated stock market with its
quote feed and news sites, so clients work without internet. The package
ships a systemd unit that runs it as the unprivileged lantuo-server user; it
is not started until enabled.")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    "${CMAKE_CURRENT_SOURCE_DIR}/debian/server/postinst;${CMAKE_CURRENT_SOURCE_DIR}/debian/server/prerm;${CMAKE_CURRENT_SOURCE_DIR}/debian/server/postrm;${CMAKE_CURRENT_SOURCE_DIR}/debian/server/conffiles")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
