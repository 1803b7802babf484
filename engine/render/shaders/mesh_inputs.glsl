// The instanced meshes' inputs, shared by the vertex shaders of both lit programs.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
// The cofactor matrix is the inverse transpose up to the determinant: the same directions for
// a fraction of the cost; the determinant's sign keeps mirrored parts facing out.
vec3 WorldNormal(mat4 m) {
  mat3 a = mat3(m);
  mat3 cof = mat3(cross(a[1], a[2]), cross(a[2], a[0]), cross(a[0], a[1]));
  return cof * aNormal * sign(dot(a[0], cof[0]));
}
