#pragma once

#include <QObject>

class QLineEdit;

// A town typed into the addressee's town box that is one of ISTAT's Italian municipalities fills
// an empty province box with its sigla, once the town's box is left. A province already typed is
// never changed, nor is a town that the list holds in two provinces.
class ProvinceFill : public QObject
{
public:
    ProvinceFill(QLineEdit *town, QLineEdit *province);

private:
    void townLeft();

    QLineEdit *m_town;
    QLineEdit *m_province;
};
