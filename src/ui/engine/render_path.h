#pragma once

namespace pelto::ui {

// How the pages draw. Chosen once at start, after the application object and before the
// web engine or any view exists.
struct RenderPath {
    // The views draw through Qt Quick's software renderer instead of OpenGL.
    bool software = false;
};

// Asks the OpenGL driver which renderer it offers: a renderer that draws on the processor
// (as under a virtual display or in a virtual machine) means the software path, which starts
// faster and takes less memory there. A Qt Quick backend the user chose (QT_QUICK_BACKEND)
// is kept as it is.
RenderPath ChooseRenderPath();

// Sets Qt Quick's graphics API for the path; the web engine follows it (see SetEngineStartFlags).
void ApplyRenderPath(const RenderPath& path);

// Gives the web engine the program's own flags beside the user's: called before the engine
// starts, which is when the first profile is made.
void SetEngineStartFlags();

}  // namespace pelto::ui
