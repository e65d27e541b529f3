// A band of light. The texture is its profile from the inner edge (v = 0.18) outward. _GlowColor may be
// brighter than white, and its alpha is the band's strength.
uniform vec4 _GlowColor;
uniform float _GlowOffset; // moves the brightest line outward
uniform float _GlowInner;  // how much light stays inside that line
uniform float _GlowOuter;  // and outside it
uniform float _GlowPower;  // the lower, the further the light carries

vec4 Shade() {
  float across = (v_uv.y - 0.18) / 0.82;
  float peak = clamp(_GlowOffset, 0.01, 0.99);
  float inside = mix(_GlowInner, 1.0, smoothstep(0.0, peak, across));
  float outside = mix(1.0, _GlowOuter * (1.0 - smoothstep(peak, 1.0, across)), smoothstep(peak, 1.0, across));
  float light = pow(Sample(v_uv).a, _GlowPower) * inside * outside;
  light = min(1.6 * light, 1.0) * _GlowColor.a;
  // Part covers and part adds, so that dark colours show on a dark backdrop and pale ones on a pale.
  return vec4(min(_GlowColor.rgb, 1.0), 0.45) * light;
}
