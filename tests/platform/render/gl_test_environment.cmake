# Run by CTest after the GL tests were discovered: every one of them gets the full environment.
set_tests_properties(${platform_render_gl_test_TESTS} PROPERTIES ENVIRONMENT
  "SDL_VIDEODRIVER=offscreen;MESA_GL_VERSION_OVERRIDE=3.3;MESA_GLSL_VERSION_OVERRIDE=330")
