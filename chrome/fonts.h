#pragma once
// The caption fonts the windows name. "楷体_GB2312" is a regular Kai face: the program's own cut
// of AR PL KaitiM GB where the build made it (it holds only the characters of the banner line and
// the picture buttons), else AR PL KaitiM GB (fonts-arphic-gkai00mp) where it is installed, else
// AR PL UKai, else the Song face the canvases use.

#include <QFont>

namespace chrome {

// Adds the program's Kai cut at path for this process, ahead of the installed Kai faces. False
// when the file is missing or unreadable: the installed faces serve then.
bool LoadKaiCut(const QString& path);

// Teaches the toolkit what "楷体_GB2312" stands for; safe to call more than once.
void RegisterFontSubstitutes();

// "楷体_GB2312" at a pixel size, antialiased.
QFont KaiFont(int pixelSize);

}  // namespace chrome
