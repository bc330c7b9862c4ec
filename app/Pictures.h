#pragma once
// The windows' pictures, one accessor per picture. Each loads its file from the bundle's
// Resources folder at its first call and, until a load succeeds, again at every later call;
// once loaded it gives the same picture object for the rest of the run, so the controls that
// show one picture share that object (a tick box's state is read from it by identity).

#include "framework/Controls.h"

fw::PicturePtr Pellory();
fw::PicturePtr StartButton();
fw::PicturePtr BlankTick();
fw::PicturePtr Ticked();
fw::PicturePtr Previous();
fw::PicturePtr Next1(); // "Next.jpg"
fw::PicturePtr Info();
fw::PicturePtr Print();
fw::PicturePtr BuyNow();
fw::PicturePtr Pellory_Sm();
fw::PicturePtr Wait1();
fw::PicturePtr Wait2();
fw::PicturePtr Wait3();
fw::PicturePtr Wait4();
fw::PicturePtr Wait5();
fw::PicturePtr Wait6();
fw::PicturePtr Wait7();
fw::PicturePtr Wait8();
fw::PicturePtr lock();
fw::PicturePtr CrossButton();
fw::PicturePtr TickButton();
fw::PicturePtr NextButton(); // the order form's next button
fw::PicturePtr Info_sm();
