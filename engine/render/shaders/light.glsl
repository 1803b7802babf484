// The sun and the hemisphere around it, the same for the per-pixel and the per-vertex light.
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform float uShadowStrength;
uniform vec3 uEye;
