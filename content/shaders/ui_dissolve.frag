// A picture that comes apart in soft flecks: _DissolveRate 0 shows it whole and 1 not at all. Each fleck of
// a grid _DissolveGrain wide goes at its own moment, and a rim of _DissolveEdgeColor glows just ahead of the
// cut, _DissolveEdgeWidth deep.
uniform float _DissolveRate;
uniform vec4 _DissolveEdgeColor;
uniform float _DissolveEdgeWidth;
uniform float _DissolveGrain;

float Hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}

// Value noise with smooth cells, so the cut runs in rounded blobs rather than squares.
float Noise(vec2 p) {
  vec2 cell = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  float a = Hash(cell);
  float b = Hash(cell + vec2(1.0, 0.0));
  float c = Hash(cell + vec2(0.0, 1.0));
  float d = Hash(cell + vec2(1.0, 1.0));
  return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

vec4 Shade() {
  vec4 picture = Sample(v_uv);
  if (_DissolveRate <= 0.0) return picture;
  if (_DissolveRate >= 1.0) return vec4(0.0);
  vec2 span = max(u_region.zw - u_region.xy, vec2(1e-5));
  vec2 local = (v_uv - u_region.xy) / span;
  float n = 0.65 * Noise(local * _DissolveGrain) + 0.35 * Noise(local * _DissolveGrain * 2.7 + 7.1);
  // Stretch the threshold so that 0 and 1 are wholly shown and wholly gone.
  float cut = _DissolveRate * (1.0 + _DissolveEdgeWidth) - _DissolveEdgeWidth;
  float keep = smoothstep(cut, cut + 0.02, n);
  float rim = keep * (1.0 - smoothstep(cut, cut + _DissolveEdgeWidth, n));
  vec3 glow = _DissolveEdgeColor.rgb * _DissolveEdgeColor.a * picture.a;
  return vec4(mix(picture.rgb, glow, rim), picture.a) * keep;
}
