# Starting and ending other programs (started_process.h): for the tests, and for the benchmark,
# which is built without them too. Included by both.
include_guard(GLOBAL)
add_library(pellmora_started_process STATIC ${CMAKE_CURRENT_LIST_DIR}/started_process.cpp)
target_include_directories(pellmora_started_process PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(pellmora_started_process PUBLIC pellmora_forms PRIVATE pellmora_settings)
