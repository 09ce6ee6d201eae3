#pragma once

// Window scale factors as the painted controls read them.
double controlScaleX();
double controlScaleY();
