#pragma once

#include <initializer_list>

#include <QObject>

class QWidget;

namespace tavil::backoffice {

// Enter (or the keypad's Enter) in the watched controls moves the focus to the next control of `janela`, as
// the small dialogs of the receiving do.
class TEnterAvanca : public QObject
{
public:
    explicit TEnterAvanca(QWidget *janela);
    void vigia(std::initializer_list<QWidget *> controles);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *m_janela;
};

} // namespace tavil::backoffice
