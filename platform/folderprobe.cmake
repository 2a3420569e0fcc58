# The folder probe of the network alarm. Only that program asks other PCs for their shared
# folders, so libsmbclient is linked by it alone, not by every program through kr_platform.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SMBCLIENT REQUIRED IMPORTED_TARGET smbclient)

add_library(kr_platform_folderprobe STATIC
    linux/folderprobeservice.cpp
    linux/smbfolderprobe.cpp linux/smbfolderprobe.h
)
target_link_libraries(kr_platform_folderprobe PUBLIC kr_platform_api)
# Qt6::Gui for the declarations of the other services beside its own (the camera's frames).
target_link_libraries(kr_platform_folderprobe PRIVATE PkgConfig::SMBCLIENT Qt6::Gui)

target_sources(kr_platform_fake PRIVATE fake/fakefolderprobe.h)
