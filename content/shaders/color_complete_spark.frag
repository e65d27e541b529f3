// A four-pointed twinkle that fills its quad.
uniform float _Intensity;

vec4 Shade() {
  vec2 p = abs(v_uv * 2.0 - 1.0);
  float halo = pow(max(1.0 - length(p), 0.0), 1.5);
  float star = 1.0 - smoothstep(0.75, 1.0, pow(p.x, 0.6) + pow(p.y, 0.6));
  return vec4(min((star + 0.6 * halo) * _Intensity, 1.0));
}
