#pragma once

#include <QTranslator>
#include <memory>
#include <vector>

// Qt's own simplified-Chinese texts for what Qt draws itself: the standard
// buttons of message boxes and button boxes, the file dialog, the edit
// fields' context menus and the serial port's error texts. Read from Qt's
// translations folder and installed for the life of the object; a missing
// file leaves those texts in English and the program goes on.
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Whether the translation of Qt's standard dialogs and buttons was found.
    bool HasStandardTexts() const { return standardTexts_; }

private:
    std::vector<std::unique_ptr<QTranslator>> installed_;
    bool standardTexts_ = false;
};
