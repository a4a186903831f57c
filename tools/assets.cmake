# Build steps that make generated assets: the voice clips spoken by espeak-ng
# from the voice scripts in assets/voices/. The clips go to the generated
# assets folder, which the asset index searches after assets/.
find_package(Python3 COMPONENTS Interpreter)
find_program(VELLORAM_ESPEAK espeak-ng)
find_program(VELLORAM_SOX sox)

file(GLOB VELLORAM_VOICE_SCRIPTS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/voices/*.json")
set(VELLORAM_VOICES_STAMP "${CMAKE_BINARY_DIR}/voices.stamp")

if(NOT Python3_Interpreter_FOUND)
  message(WARNING "python3 not found: the game's voice clips will not be made")
elseif(NOT VELLORAM_ESPEAK OR NOT VELLORAM_SOX)
  message(WARNING "espeak-ng or sox not found: the game's voice clips will not be made "
                  "(tools/install-deps.sh installs them)")
else()
  add_custom_command(
    OUTPUT "${VELLORAM_VOICES_STAMP}"
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/voices/make_voices.py"
            --scripts "${CMAKE_SOURCE_DIR}/assets/voices"
            --out "${VELLORAM_GENERATED_ASSETS_DIR}"
            --cache "${CMAKE_BINARY_DIR}/voicecache"
            --jobs 8
            --stamp "${VELLORAM_VOICES_STAMP}"
    DEPENDS ${VELLORAM_VOICE_SCRIPTS} "${CMAKE_SOURCE_DIR}/tools/voices/make_voices.py"
    COMMENT "Speaking the voice clips"
    VERBATIM)
  add_custom_target(velloram_voices ALL DEPENDS "${VELLORAM_VOICES_STAMP}")
  add_dependencies(velloram velloram_voices)
endif()

# The sound effects, made by sox from the effect scripts in assets/effects/,
# beside the voices in the generated assets folder.
file(GLOB VELLORAM_EFFECT_SCRIPTS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/effects/*.json")
set(VELLORAM_EFFECTS_STAMP "${CMAKE_BINARY_DIR}/effects.stamp")
if(Python3_Interpreter_FOUND AND VELLORAM_SOX)
  add_custom_command(
    OUTPUT "${VELLORAM_EFFECTS_STAMP}"
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/effects/make_effects.py"
            --scripts "${CMAKE_SOURCE_DIR}/assets/effects"
            --out "${VELLORAM_GENERATED_ASSETS_DIR}"
            --stamp "${VELLORAM_EFFECTS_STAMP}"
    DEPENDS ${VELLORAM_EFFECT_SCRIPTS} "${CMAKE_SOURCE_DIR}/tools/effects/make_effects.py"
    COMMENT "Making the sound effects"
    VERBATIM)
  add_custom_target(velloram_effects ALL DEPENDS "${VELLORAM_EFFECTS_STAMP}")
  add_dependencies(velloram velloram_effects)
else()
  message(WARNING "python3 or sox not found: the game's sound effects will not be made")
endif()

# The word database, first-name bank, guest profile, texts, picture table and
# word voice script are generated from the tables in tools/content/ and
# committed; the build stops when someone edited a table without making them again.
if(Python3_Interpreter_FOUND)
  file(GLOB VELLORAM_CONTENT_TABLES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/content/*")
  set(VELLORAM_CONTENT_STAMP "${CMAKE_BINARY_DIR}/content-check.stamp")
  add_custom_command(
    OUTPUT "${VELLORAM_CONTENT_STAMP}"
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/content/make_content.py" --check
    COMMAND "${CMAKE_COMMAND}" -E touch "${VELLORAM_CONTENT_STAMP}"
    DEPENDS ${VELLORAM_CONTENT_TABLES} "${CMAKE_SOURCE_DIR}/assets/WordData.xml"
            "${CMAKE_SOURCE_DIR}/assets/NameData.xml" "${CMAKE_SOURCE_DIR}/assets/DataFileGuest.xml"
            ${VELLORAM_VOICE_SCRIPTS}
    COMMENT "Checking that the generated game content matches its tables"
    VERBATIM)
  add_custom_target(velloram_content_check ALL DEPENDS "${VELLORAM_CONTENT_STAMP}")
endif()

# The intro movie of the boot scene, among the streamed files of the build.
find_program(VELLORAM_FFMPEG ffmpeg)
set(VELLORAM_INTRO_MOVIE "${VELLORAM_GENERATED_ASSETS_DIR}/StreamingAssets/videoIntro.mp4")
if(VELLORAM_FFMPEG)
  add_custom_command(
    OUTPUT "${VELLORAM_INTRO_MOVIE}"
    COMMAND bash "${CMAKE_SOURCE_DIR}/tools/movie/make_intro.sh" "${VELLORAM_INTRO_MOVIE}"
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/movie/make_intro.sh"
    COMMENT "Making the intro movie"
    VERBATIM)
  add_custom_target(velloram_intro_movie ALL DEPENDS "${VELLORAM_INTRO_MOVIE}")
  add_dependencies(velloram velloram_intro_movie)
else()
  message(WARNING "ffmpeg not found: the intro movie will not be made (tools/install-deps.sh installs it)")
endif()
