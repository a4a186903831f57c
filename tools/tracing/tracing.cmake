# The letter-tracing scene's build data: the 52 letter templates written from
# the stroke table of make_letters.py, and the letter pictures and dot sheet
# drawn by make_sprites (Andika letters). Both go to the generated assets folder.
find_file(VELLORAM_ANDIKA_FONT Andika-Regular.ttf PATHS /usr/share/fonts/truetype/andika NO_DEFAULT_PATH)
add_executable(velloram_make_sprites "${CMAKE_SOURCE_DIR}/tools/tracing/make_sprites.cpp")
target_link_libraries(velloram_make_sprites PRIVATE SDL2::SDL2 PkgConfig::SDL2X)

set(VELLORAM_TRACING_SPRITES_STAMP "${CMAKE_BINARY_DIR}/tracing-sprites.stamp")
set(VELLORAM_TRACING_LETTERS_STAMP "${CMAKE_BINARY_DIR}/tracing-letters.stamp")
if(NOT VELLORAM_ANDIKA_FONT)
  message(WARNING "Andika not found: the tracing letters will not be drawn (tools/install-deps.sh installs fonts-sil-andika)")
else()
  add_custom_command(
    OUTPUT "${VELLORAM_TRACING_SPRITES_STAMP}"
    COMMAND velloram_make_sprites "${VELLORAM_ANDIKA_FONT}" "${VELLORAM_GENERATED_ASSETS_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${VELLORAM_TRACING_SPRITES_STAMP}"
    DEPENDS velloram_make_sprites
    COMMENT "Drawing the tracing letters and dots"
    VERBATIM)
  add_custom_target(velloram_tracing_sprites ALL DEPENDS "${VELLORAM_TRACING_SPRITES_STAMP}")
  add_dependencies(velloram velloram_tracing_sprites)
endif()
if(Python3_Interpreter_FOUND)
  add_custom_command(
    OUTPUT "${VELLORAM_TRACING_LETTERS_STAMP}"
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/tracing/make_letters.py"
            --out "${VELLORAM_GENERATED_ASSETS_DIR}" --stamp "${VELLORAM_TRACING_LETTERS_STAMP}"
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/tracing/make_letters.py"
    COMMENT "Writing the tracing letter templates"
    VERBATIM)
  add_custom_target(velloram_tracing_letters ALL DEPENDS "${VELLORAM_TRACING_LETTERS_STAMP}")
  add_dependencies(velloram velloram_tracing_letters)
endif()
