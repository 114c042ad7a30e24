# Installs the build into a temporary prefix, moves the installed tree, and runs the installed
# executables with the source tree's assets and the build folder hidden: they must find their
# data folder next to themselves. Then breaks the data folder and expects errors that name what
# is missing.
#
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DVERSION=... -DGAME=ON|OFF -P InstallTest.cmake

foreach(required BUILD_DIR SOURCE_DIR VERSION GAME)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "InstallTest.cmake needs -D${required}=...")
    endif()
endforeach()

string(RANDOM LENGTH 8 suffix)
set(temp "$ENV{TMPDIR}")
if(NOT temp)
    set(temp /tmp)
endif()
set(work "${temp}/courtwise-install-test-${suffix}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/home")

function(fail message)
    message(FATAL_ERROR "${message}\n(the test's files are kept in ${work})")
endfunction()

# Runs a command; `hidden` runs it with the source tree's assets and the build folder replaced by
# empty folders (a private mount namespace), so only the installed tree can supply the assets.
set(can_hide OFF)
execute_process(COMMAND unshare --mount --map-root-user true RESULT_VARIABLE unshare_result
    OUTPUT_QUIET ERROR_QUIET)
if(unshare_result EQUAL 0)
    set(can_hide ON)
else()
    message(STATUS "unshare is not permitted here: the installed executables run with the "
        "source tree in place (the relocated tree and the copied build executable still prove "
        "that the source path is not used)")
endif()

function(run out_prefix mode)
    set(command ${ARGN})
    set(environment
        HOME=${work}/home XDG_DATA_HOME=${work}/home/data XDG_RUNTIME_DIR=${work}/home
        QT_QPA_PLATFORM=offscreen)
    if(mode STREQUAL "hidden" AND can_hide)
        set(command unshare --mount --map-root-user sh -c
            "mount -t tmpfs none \"$1\" && mount -t tmpfs none \"$2\" && shift 2 && exec \"$@\""
            sh "${SOURCE_DIR}/assets" "${BUILD_DIR}" ${command})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${command}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
    set(${out_prefix}_result "${result}" PARENT_SCOPE)
    set(${out_prefix}_output "${output}" PARENT_SCOPE)
    set(${out_prefix}_error "${error}" PARENT_SCOPE)
endfunction()

function(expect_success what prefix)
    if(NOT "${${prefix}_result}" STREQUAL "0")
        fail("${what} failed (${${prefix}_result}):\n${${prefix}_output}\n${${prefix}_error}")
    endif()
endfunction()

function(expect_error what prefix text)
    if("${${prefix}_result}" STREQUAL "0")
        fail("${what} succeeded, expected an error naming ${text}:\n${${prefix}_output}")
    endif()
    string(FIND "${${prefix}_error}" "${text}" found)
    if(found EQUAL -1)
        fail("${what}: the error does not name ${text}:\n${${prefix}_error}")
    endif()
endfunction()

function(expect_output what prefix text)
    string(FIND "${${prefix}_output}" "${text}" found)
    if(found EQUAL -1)
        fail("${what}: expected \"${text}\" in the output:\n${${prefix}_output}")
    endif()
endfunction()

# --- install, then move the installed tree --------------------------------------------------
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${work}/prefix"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    fail("cmake --install failed:\n${output}\n${error}")
endif()
set(installed_files
    bin/courtwise-sim share/courtwise/Config/basketball.json share/courtwise/Data/league.txt
    share/courtwise/Pictures/Logos/0.svg)
if(GAME)
    list(APPEND installed_files bin/courtwise share/applications/courtwise.desktop
        share/icons/hicolor/scalable/apps/courtwise.svg
        share/icons/hicolor/256x256/apps/courtwise.png)
endif()
foreach(file IN LISTS installed_files)
    if(NOT EXISTS "${work}/prefix/${file}")
        fail("The install has no ${file}")
    endif()
endforeach()
file(RENAME "${work}/prefix" "${work}/moved")
set(sim "${work}/moved/bin/courtwise-sim")
set(game "${work}/moved/bin/courtwise")

# --- the installed, moved tree plays from its own data folder --------------------------------
run(version hidden "${sim}" --version)
expect_success("courtwise-sim --version" version)
if(NOT version_output STREQUAL "courtwise-sim ${VERSION}\n")
    fail("courtwise-sim --version printed \"${version_output}\", expected courtwise-sim ${VERSION}")
endif()

run(league hidden "${sim}" league)
expect_success("The installed courtwise-sim league" league)
expect_output("The installed courtwise-sim league" league "30 teams\n")

# The installed season is the build folder's season, line for line (the timing aside).
run(play hidden "${sim}" play --seed 1)
expect_success("The installed courtwise-sim play --seed 1" play)
run(reference plain "${BUILD_DIR}/courtwise-sim" play --seed 1)
expect_success("The build folder's courtwise-sim play --seed 1" reference)
string(REGEX REPLACE "Elapsed [0-9.]+ s" "" play_output "${play_output}")
string(REGEX REPLACE "Elapsed [0-9.]+ s" "" reference_output "${reference_output}")
if(NOT play_output STREQUAL reference_output)
    file(WRITE "${work}/installed-play.txt" "${play_output}")
    file(WRITE "${work}/build-play.txt" "${reference_output}")
    fail("The installed play --seed 1 differs from the build folder's (see installed-play.txt)")
endif()

if(GAME)
    run(game_version hidden "${game}" --version)
    expect_success("courtwise --version" game_version)
    if(NOT game_version_output STREQUAL "Courtwise ${VERSION}\n")
        fail("courtwise --version printed \"${game_version_output}\"")
    endif()
    run(frames hidden "${game}" --frames 30 --screenshot "${work}/installed-game.png")
    expect_success("The installed game, 30 frames offscreen" frames)
    if(NOT EXISTS "${work}/installed-game.png")
        fail("The installed game wrote no screenshot")
    endif()
    file(COPY "${work}/installed-game.png" DESTINATION "${BUILD_DIR}/test-output/install")
endif()

# --- --assets after any command, and a folder that is not there ------------------------------
run(explicit plain "${sim}" league --seed 3 --assets "${SOURCE_DIR}/assets")
expect_success("courtwise-sim league --assets <source assets>" explicit)
run(nowhere plain "${sim}" play --seed 1 --assets "${work}/no-such-folder")
expect_error("courtwise-sim play --assets <missing folder>" nowhere "${work}/no-such-folder")

# --- an incomplete data folder is named, file by file ---------------------------------------
file(REMOVE_RECURSE "${work}/moved/share/courtwise/Pictures/Logos")
run(sim_without_logos hidden "${sim}" league)
expect_success("courtwise-sim without the logos it does not draw" sim_without_logos)
if(GAME)
    run(game_without_logos hidden "${game}" --frames 1)
    expect_error("The game without its logos" game_without_logos "missing Pictures/Logos")
endif()
file(REMOVE "${work}/moved/share/courtwise/Data/league.txt")
run(no_league hidden "${sim}" league)
expect_error("courtwise-sim without the league file" no_league "missing Data/league.txt")

# --- a build executable copied out of the build folder does not fall back on the source tree -
file(COPY "${BUILD_DIR}/courtwise-sim" DESTINATION "${work}/copied")
run(copied plain "${work}/copied/courtwise-sim" league)
expect_error("A copied build executable" copied "No asset folder found")

file(REMOVE_RECURSE "${work}")
message(STATUS "Installed, moved and ran the installed executables"
    " (source tree and build folder hidden: ${can_hide})")
