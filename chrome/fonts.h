#pragma once
// The caption fonts the windows name. "楷体_GB2312" is a regular Kai face: AR PL KaitiM GB
// (fonts-arphic-gkai00mp) where it is installed, else AR PL UKai, else the Song face the
// canvases use.

#include <QFont>

namespace chrome {

// Teaches the toolkit what "楷体_GB2312" stands for; safe to call more than once.
void RegisterFontSubstitutes();

// "楷体_GB2312" at a pixel size, antialiased.
QFont KaiFont(int pixelSize);

}  // namespace chrome
