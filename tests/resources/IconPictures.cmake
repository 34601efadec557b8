# Checks the pictures voltaro_make_icons draws into the bundle's resources and the icon theme.
list(JOIN VOLTARO_APP_ICON_SIZES "," voltaro_icon_sizes)
voltaro_add_test(IconPicturesTest IconPicturesTest.cpp Qt6::Gui)
target_compile_definitions(IconPicturesTest PRIVATE VOLTARO_TEST_RESOURCES_DIR="${VOLTARO_RESOURCES_DIR}"
    VOLTARO_TEST_ICON_THEME_DIR="${VOLTARO_ICON_THEME_DIR}" VOLTARO_TEST_APP_ID="${VOLTARO_APP_ID}"
    VOLTARO_TEST_APP_ICON_SIZES="${voltaro_icon_sizes}"
    VOLTARO_TEST_SCALABLE_ICON="${PROJECT_SOURCE_DIR}/packaging/voltaro.svg")
add_dependencies(IconPicturesTest voltaro_resources)
