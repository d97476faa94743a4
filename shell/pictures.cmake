# The pictures the control panel shows when the program starts, prepared at
# build time from their SVG as raw pixels at the sizes shown (screens at
# pixel ratio 1): the first paint of the panel shows them as they lie in
# the program instead of drawing vectors. Each entry: the SVG under
# forms/shell/pictures, the size, and "fit" when the picture is fitted into
# that box with its proportions kept.
# A size missing here still shows right, drawn from the SVG when needed.
set(pravik_prepared_pictures
  # The ten buttons at rest (256 x 0.5); grown under the pointer they are
  # drawn the first time the pointer comes.
  "agenda.svg 128x128" "ajuda.svg 128x128" "backup.svg 128x128" "cadastros.svg 128x128"
  "configuracoes.svg 128x128" "consultas.svg 128x128" "financeiro.svg 128x128"
  "impressos.svg 128x128" "sobre.svg 128x128" "usuarios.svg 128x128"
  # The background tile and the two logos in their labels.
  "fundo.svg 225x225"
  "quira.svg 217x143 fit"
  "pravik.svg 982x143 fit"
)

# Drawn by the program's own drawing code, so the PNG holds what the program
# would draw.
qt_add_executable(preparepictures preparepictures.cpp pictures.cpp pictures.h)
target_link_libraries(preparepictures PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(preparepictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

set(prepared_root ${CMAKE_CURRENT_BINARY_DIR}/prepared)
set(prepared_files)
foreach(entry IN LISTS pravik_prepared_pictures)
  separate_arguments(parts UNIX_COMMAND "${entry}")
  list(GET parts 0 svg)
  list(GET parts 1 size)
  list(LENGTH parts count)
  set(fit "")
  set(mode "")
  if(count EQUAL 3)
    set(fit fit)
    set(mode fit)
  endif()
  string(REGEX REPLACE "\\.svg$" "" stem ${svg})
  # The name the program looks for (PreparedPicturePath in pictures.cpp).
  set(prepared ${prepared_root}/forms/shell/pictures/${stem}.${fit}${size}.argb32)
  set(source ${CMAKE_SOURCE_DIR}/forms/shell/pictures/${svg})
  add_custom_command(OUTPUT ${prepared}
    COMMAND preparepictures ${source} ${prepared} ${size} ${mode}
    DEPENDS preparepictures ${source}
    COMMENT "Preparing ${stem} at ${size}"
    VERBATIM)
  list(APPEND prepared_files ${prepared})
endforeach()
file(MAKE_DIRECTORY ${prepared_root}/forms/shell/pictures)
# Uncompressed, so that the program shows them where they lie.
qt_add_resources(pravik_shell prepared_pictures PREFIX "/prepared" BASE ${prepared_root} FILES ${prepared_files}
  OPTIONS -no-compress)
