#pragma once

#include <QObject>

#include <optional>

class QAbstractButton;

// Lets a command button act once for a double click: a mouse press that comes within the
// desktop's double-click interval of the button's previous press is ignored, so the second click
// of a double click no longer saves or prints again. Space and Enter on a focused button are
// keys, not presses, and always act. The guard is the button's child and lives as long as it.
class DoubleClickGuard : public QObject
{
public:
    explicit DoubleClickGuard(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The time of the button's previous press, as its event carried it.
    std::optional<quint64> m_previousPress;
};
