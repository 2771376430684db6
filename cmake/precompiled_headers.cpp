// The source the precompiled headers are made with (cmake/TavilTargets.cmake); it holds no code.
