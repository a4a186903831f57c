/*
 * Registers two fields and two messages, "Read" and "OnMouseDown", whose handlers are empty, so
 * neither message changes anything.
 */
#include "interaction/ScriptReadTextMesh.h"

VL_COMPONENT(ScriptReadTextMesh)

void ScriptReadTextMesh::Describe(vl::Describer<ScriptReadTextMesh>& d) {
    d.field("target", &ScriptReadTextMesh::target);
    d.field("clickEnabled", &ScriptReadTextMesh::clickEnabled);
    d.message("Read", &ScriptReadTextMesh::Read);
    d.message("OnMouseDown", &ScriptReadTextMesh::OnMouseDown);
}
