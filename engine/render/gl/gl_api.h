#pragma once
// OpenGL 3.3 core entry points straight from the system's libGL, which
// exports them on the desktops we target.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
