#pragma once

#include "Core/Model/ButtonMapping.h"

#include <QWidget>

class ElidedLabel;
class QLabel;
class QPushButton;

// The last part of an expanded mapping card: the application row while a slot opens an
// application, the folder row while one opens a folder, each with the chosen path's last
// component and a button that asks for a new one.
class ExtraActionOptions : public QWidget {
    Q_OBJECT
public:
    explicit ExtraActionOptions(QWidget* parent = nullptr);

    void sync(const ButtonMapping& mapping, bool english, bool light);

Q_SIGNALS:
    void pickAppClicked();
    void pickFolderClicked();

private:
    QWidget* m_appRow = nullptr;
    QLabel* m_appTitle = nullptr;
    ElidedLabel* m_appPath = nullptr;
    QPushButton* m_appButton = nullptr;
    QWidget* m_folderRow = nullptr;
    QLabel* m_folderTitle = nullptr;
    ElidedLabel* m_folderPath = nullptr;
    QPushButton* m_folderButton = nullptr;
};
