# The parents' dashboard's computer pictures (signed in and signed out),
# painted by make_screens.py into the generated assets folder.
if(Python3_Interpreter_FOUND)
  set(VELLORAM_SCREENS_STAMP "${CMAKE_BINARY_DIR}/parents-screens.stamp")
  add_custom_command(
    OUTPUT "${VELLORAM_SCREENS_STAMP}"
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/parents/make_screens.py"
            --out "${VELLORAM_GENERATED_ASSETS_DIR}" --stamp "${VELLORAM_SCREENS_STAMP}"
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/parents/make_screens.py" "${CMAKE_SOURCE_DIR}/tools/ex5/make_planks.py"
    COMMENT "Painting the parents' dashboard screens"
    VERBATIM)
  add_custom_target(velloram_parents_screens ALL DEPENDS "${VELLORAM_SCREENS_STAMP}")
  add_dependencies(velloram velloram_parents_screens)
else()
  message(WARNING "python3 not found: the parents' dashboard screens will not be painted")
endif()
