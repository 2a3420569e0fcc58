# Qt's headers are most of every compile. Each set below is parsed once for the whole tree, by a
# target of its own, and every other target reuses it. A reused header must be built with the
# very flags and macros of its users (g++ quietly parses everything again otherwise, clang
# stops), so the users are given the host's Qt macros and lose the per-folder test-data macros
# that nothing here uses.

set(kronel_pch_core
    <algorithm> <functional> <memory> <optional> <vector>
    <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QElapsedTimer> <QFile> <QFileInfo>
    <QList> <QLocale> <QObject> <QRegularExpression> <QSaveFile> <QString> <QStringList>
    <QTemporaryDir> <QTimer>)
set(kronel_pch_gui ${kronel_pch_core}
    <QApplication> <QComboBox> <QDialog> <QImage> <QKeyEvent> <QLabel> <QLineEdit>
    <QListWidget> <QMouseEvent> <QPainter> <QPlainTextEdit> <QPushButton> <QScreen> <QTest>
    <QWidget>)

add_library(kr_pch_core OBJECT ${PROJECT_SOURCE_DIR}/cmake/pchhost.cpp)
target_link_libraries(kr_pch_core PRIVATE Qt6::Core)
target_precompile_headers(kr_pch_core PRIVATE ${kronel_pch_core})

add_library(kr_pch_gui OBJECT ${PROJECT_SOURCE_DIR}/cmake/pchhost.cpp)
target_link_libraries(kr_pch_gui PRIVATE Qt6::Widgets)
# The test library's headers look for the network module's macro, which the sound module brings
# to some targets: every user of this set has it, and the headers it asks for.
set(kronel_pch_gui_macros QT_GUI_LIB QT_WIDGETS_LIB QT_TESTLIB_LIB QT_NETWORK_LIB)
target_include_directories(kr_pch_gui SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Network,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(kr_pch_gui PRIVATE ${kronel_pch_gui_macros})
target_precompile_headers(kr_pch_gui PRIVATE ${kronel_pch_gui})

set_target_properties(kr_pch_core kr_pch_gui PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Every compiled target below `dir`, in the folders added so far.
function(kronel_targets_below out dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(folder IN LISTS folders)
        kronel_targets_below(below ${folder})
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# kronel_use_precompiled_headers(MODELS <targets...>)
# The models reuse the QtCore set (they may see nothing else); every other target that links Qt
# reuses the set with the windows and the test library.
function(kronel_use_precompiled_headers)
    cmake_parse_arguments(ARG "" "" "MODELS" ${ARGN})
    kronel_targets_below(targets ${PROJECT_SOURCE_DIR})
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(links ${target} LINK_LIBRARIES)
        if(target MATCHES "^kr_pch_" OR NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
           OR NOT links)
            continue()
        endif()
        if(target IN_LIST ARG_MODELS)
            target_precompile_headers(${target} REUSE_FROM kr_pch_core)
        else()
            target_precompile_headers(${target} REUSE_FROM kr_pch_gui)
            target_compile_definitions(${target} PRIVATE ${kronel_pch_gui_macros})
            target_compile_options(${target} PRIVATE
                -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
            # The test library's main, as reused, starts a QApplication.
            if("Qt6::Test" IN_LIST links)
                target_link_libraries(${target} PRIVATE Qt6::Widgets)
            endif()
        endif()
    endforeach()
endfunction()
