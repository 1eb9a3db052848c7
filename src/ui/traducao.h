#pragma once
// Qt's own texts in Portuguese: the standard buttons of message boxes, the file, folder and
// print dialogs, the print preview's toolbar, and the calendar's month and day names.
class QCoreApplication;

namespace siga::ui {

// Sets Brazilian Portuguese as the default locale and installs Qt's own pt_BR translation
// (qtbase) when one is found: Qt's translations folder, or "translations" beside the
// program (where a Windows deployment puts it). A missing translation leaves Qt's English
// texts, quietly. Returns whether a translation was installed.
bool instalarTraducoes(QCoreApplication& app);

}  // namespace siga::ui
