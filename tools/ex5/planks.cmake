# Exercise 5's plank sheet (the wood on the bench and under the saw, a piece
# ready to drag, a piece in its box), painted by make_planks.py into the
# generated assets folder.
if(Python3_Interpreter_FOUND)
  set(VELLORAM_PLANKS_STAMP "${CMAKE_BINARY_DIR}/ex5-planks.stamp")
  add_custom_command(
    OUTPUT "${VELLORAM_PLANKS_STAMP}"
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/ex5/make_planks.py"
            --out "${VELLORAM_GENERATED_ASSETS_DIR}" --stamp "${VELLORAM_PLANKS_STAMP}"
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/ex5/make_planks.py"
    COMMENT "Painting exercise 5's planks"
    VERBATIM)
  add_custom_target(velloram_ex5_planks ALL DEPENDS "${VELLORAM_PLANKS_STAMP}")
  add_dependencies(velloram velloram_ex5_planks)
else()
  message(WARNING "python3 not found: exercise 5's planks will not be painted")
endif()
