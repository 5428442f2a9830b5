#version 300 es
precision highp float;

uniform highp sampler2D art;
uniform vec4 shift;    // Hue, saturation and value to add; contrast as a factor.
uniform float ownHue;  // 1 to turn the art's hue, 0 to replace it.

in vec2 uv;
in vec4 tint;
out vec4 color;

const float sharpness = -0.5;
const float tiny = 1e-5;

vec3 toHsv(vec3 rgb) {
    float value = max(rgb.r, max(rgb.g, rgb.b));
    float range = value - min(rgb.r, min(rgb.g, rgb.b));
    vec3 sixths = (rgb.gbr - rgb.brg) / max(range, tiny) + vec3(0.0, 2.0, 4.0);
    float hue = value == rgb.r ? sixths.r : value == rgb.g ? sixths.g : sixths.b;
    return vec3(hue / 6.0, range / max(value, tiny), value);
}

vec3 toRgb(vec3 hsv) {
    vec3 pure = clamp(abs(fract(hsv.x + vec3(3.0, 2.0, 1.0) / 3.0) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
    return hsv.z * mix(vec3(1.0), pure, hsv.y);
}

void main() {
    vec4 texel = texture(art, uv, sharpness);
    vec3 hsv = toHsv(texel.rgb / max(texel.a, tiny));
    hsv = vec3(hsv.x * ownHue + shift.x, clamp(hsv.yz + shift.yz, 0.0, 1.0));
    vec3 rgb = clamp((toRgb(hsv) - 0.5) * shift.w + 0.5, 0.0, 1.0);
    color = vec4(rgb * texel.a, texel.a) * tint;
}
