# Qt's headers are most of every compile. Each set below is parsed once for the whole tree, by a
# target of its own, and every other target reuses it. A reused header must be built with the
# very flags and macros of its users (clang stops otherwise, and g++ may even crash on one built
# at another optimisation level), so the users are given the host's Qt macros and lose the
# per-folder test-data macros that nothing here uses, and a Release build's tests, compiled
# with less optimisation than the libraries, have a set of their own.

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

# The test library's headers look for the network module's macro, which the sound module brings
# to some targets: every user of a windows set has it, and the headers it asks for.
set(kronel_pch_gui_macros QT_GUI_LIB QT_WIDGETS_LIB QT_TESTLIB_LIB QT_NETWORK_LIB)
function(kronel_add_gui_pch name)
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pchhost.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    target_include_directories(${name} SYSTEM PRIVATE
        $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>
        $<TARGET_PROPERTY:Qt6::Network,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} PRIVATE ${kronel_pch_gui_macros})
    target_precompile_headers(${name} PRIVATE ${kronel_pch_gui})
    target_compile_options(${name} PRIVATE ${ARGN})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
kronel_add_gui_pch(kr_pch_gui)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    kronel_add_gui_pch(kr_pch_test ${kronel_test_optimisation})
    set(kronel_pch_for_tests kr_pch_test)
else()
    set(kronel_pch_for_tests kr_pch_gui)
endif()

set_target_properties(kr_pch_core PROPERTIES POSITION_INDEPENDENT_CODE ON)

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
# reuses the set with the windows and the test library (the tests' own in a Release build).
function(kronel_use_precompiled_headers)
    cmake_parse_arguments(ARG "" "" "MODELS" ${ARGN})
    kronel_targets_below(targets ${PROJECT_SOURCE_DIR})
    get_property(tests GLOBAL PROPERTY KRONEL_TEST_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(links ${target} LINK_LIBRARIES)
        if(target MATCHES "^kr_pch_" OR NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
           OR NOT links)
            continue()
        endif()
        # g++ would quietly parse the headers again where a target's flags do not match its set.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Winvalid-pch>)
        # g++ reads the whole of a set for every file that uses it, which costs more than the
        # moc output (most of it in the test files themselves) saves.
        get_target_property(automoc ${target} AUTOMOC)
        get_target_property(binary ${target} BINARY_DIR)
        if(automoc AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            set_source_files_properties(${binary}/${target}_autogen/mocs_compilation.cpp
                TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
        if(target IN_LIST ARG_MODELS)
            target_precompile_headers(${target} REUSE_FROM kr_pch_core)
        else()
            if(target IN_LIST tests)
                target_precompile_headers(${target} REUSE_FROM ${kronel_pch_for_tests})
            else()
                target_precompile_headers(${target} REUSE_FROM kr_pch_gui)
            endif()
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
