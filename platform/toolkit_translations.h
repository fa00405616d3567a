#pragma once
// The toolkit's own dialogs and buttons (colour and file dialogs, OK and Cancel) in Simplified
// Chinese, as the rest of the program.

class QCoreApplication;

// Installs the toolkit's Simplified Chinese catalogue in app; false when it is not installed (the
// dialogs then stay in English).
bool InstallToolkitTranslations(QCoreApplication& app);
