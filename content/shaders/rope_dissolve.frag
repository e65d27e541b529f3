// A straight run of rope frays away along _RopeAxis, between _RopeMinY and _RopeMaxY, from _RopeCenterY:
// both ways when _RopeWipeDirection is 0, and otherwise in that direction. Near the front it thins and whips.
uniform vec2 _RopeAxis;
uniform float _RopeMinY;
uniform float _RopeMaxY;
uniform float _RopeCenterY;
uniform float _RopeWipeDirection;
uniform float _RopeReveal;
uniform float _RopeSoftness;
uniform float _RopeWhipAmplitude;
uniform float _RopeWhipWidth;
uniform float _RopeWhipFrequency;
uniform float _RopePadding;    // how far the rope may stray from its line
uniform float _RopeUvPerpAxis; // 1 when v runs across the rope, 0 when u does

vec4 Shade() {
  if (_RopeReveal <= 0.0) return Sample(v_uv);
  float offset = dot(v_world, _RopeAxis) - _RopeCenterY;
  float along = _RopeWipeDirection == 0.0 ? abs(offset) : offset * _RopeWipeDirection;
  float reach = max(_RopeMaxY - _RopeCenterY, _RopeCenterY - _RopeMinY);
  float ahead = along - mix(-_RopeSoftness, reach, _RopeReveal);

  float loose = (1.0 - smoothstep(0.0, _RopeWhipWidth, ahead)) * smoothstep(0.0, 0.12, _RopeReveal);
  float wave = sin(6.2831853 * _RopeWhipFrequency * (ahead / _RopeWhipWidth - 2.0 * _RopeReveal));
  float sway = wave * loose * _RopeWhipAmplitude / max(2.0 * _RopePadding, 0.01);

  vec2 across = vec2(1.0 - _RopeUvPerpAxis, _RopeUvPerpAxis);
  float size = dot(u_region.zw - u_region.xy, across);
  float side = dot(v_uv - 0.5 * (u_region.xy + u_region.zw), across) / size;
  float moved = (side - sway) / (1.0 - 0.6 * loose);
  vec4 rope = Sample(v_uv + across * size * (clamp(moved, -0.5, 0.5) - side)) * step(abs(moved), 0.5);
  rope.rgb = mix(rope.rgb, vec3(rope.a), 0.5 * loose * loose);
  return rope * smoothstep(0.0, _RopeSoftness, ahead);
}
