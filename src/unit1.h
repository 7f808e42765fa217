// Unit1: the installer window, TForm1, built from its stored description.
#pragma once

#include "platform/gui/button.h"
#include "platform/gui/form.h"
#include "platform/gui/image.h"

class TForm1 : public platform::TForm {
public:
    TForm1();

    platform::TButton* InstallBtn = nullptr;
    platform::TImage* Image1 = nullptr;

    void InstallBtnClick(platform::TObject* sender);
};

extern TForm1* Form1;
