#pragma once
// Every control kind of the framework. Every handler runs through RunHandler (Application.h):
// none runs inside another.

#include "framework/Canvas.h"
#include "framework/CheckBox.h"
#include "framework/ComboBox.h"
#include "framework/Control.h"
#include "framework/Label.h"
#include "framework/Line.h"
#include "framework/Rectangle.h"
#include "framework/RoundRectangle.h"
#include "framework/TextArea.h"
#include "framework/TextField.h"
#include "framework/Timer.h"
