# qomar_workbench(TARGET)
#   Bundles the workbench page (server/web/src) with the esbuild that scripts/deps
#   installs into server/web/node_modules, and compiles the page into TARGET.
#   Without node_modules the binary carries no page and / says how to get one.
function(qomar_workbench target)
  set(web "${PROJECT_SOURCE_DIR}/server/web")
  set(out "${CMAKE_BINARY_DIR}/generated/server/web")
  set(source "${out}/web_assets.cpp")
  set(esbuild "${web}/node_modules/esbuild/bin/esbuild")
  find_program(QOMAR_NODE node)
  if(EXISTS "${esbuild}" AND QOMAR_NODE)
    file(GLOB scripts CONFIGURE_DEPENDS "${web}/src/*.js")
    add_custom_command(
      OUTPUT "${out}/app.js"
      COMMAND "${QOMAR_NODE}" "${esbuild}" "${web}/src/main.js" --bundle --minify --target=es2020
              --log-level=warning "--outfile=${out}/app.js"
      DEPENDS ${scripts} "${web}/package-lock.json"
      COMMENT "Bundling the workbench page"
      VERBATIM)
    set(assets "/|text/html|${web}/src/index.html"
               "/app.css|text/css|${web}/src/style.css"
               "/app.js|text/javascript|${out}/app.js")
    set(inputs "${web}/src/index.html" "${web}/src/style.css" "${out}/app.js")
  else()
    message(STATUS "The workbench page is not built in: run scripts/deps (npm ci in server/web), then configure again")
    set(assets "")
    set(inputs "")
  endif()
  add_custom_command(
    OUTPUT "${source}"
    COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${source}" "-DASSETS=${assets}" -P
            "${PROJECT_SOURCE_DIR}/cmake/web_assets.cmake"
    DEPENDS ${inputs} "${PROJECT_SOURCE_DIR}/cmake/web_assets.cmake"
    COMMENT "Embedding the workbench page"
    VERBATIM)
  set_source_files_properties("${source}" PROPERTIES GENERATED ON SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${target} PRIVATE "${source}")
endfunction()
