# Makes the private folders of each test in TESTS under ROOT, empty (see tests/CMakeLists.txt).
file(REMOVE_RECURSE ${ROOT})
foreach(test IN LISTS TESTS)
    set(home ${ROOT}/${test})
    file(MAKE_DIRECTORY ${home}/.config ${home}/.cache ${home}/.local/share ${home}/.local/state
         ${home}/runtime ${home}/tmp)
    file(CHMOD ${home}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
