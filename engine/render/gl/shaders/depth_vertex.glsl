// Depth alone: the shadow maps, and the view before it is shaded.
// Follows place_vertex.glsl, which opens with the version line.
void main() { PlaceVertex(); }
