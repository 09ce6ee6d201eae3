#pragma once

// Value mappings of the microphone page. Widget-free.
namespace MicLevels {

// Level sliders move in half decibels: slider value = 2 x level, truncated.
int levelSliderValue(double level);
double levelOfSlider(int value);

// EQ gain sliders move in tenths of a decibel: round(10 x gain), halves up.
int eqSliderValue(double gain);
double eqGainOfSlider(int value);
// An entered EQ gain closer to 0 than 0.1 dB is taken as 0.
double snappedEqGain(double gain);

// The Mute button is checked while the microphone is muted (stored 0); a
// click writes 0 when the button is now checked, 1 when unchecked.
bool muteChecked(int stored);
bool micSoundOn(bool muteButtonChecked);

} // namespace MicLevels
