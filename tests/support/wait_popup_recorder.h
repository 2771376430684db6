#pragma once

// Records the text of every wait popup as it appears on screen, for as long as the recorder lives:
//
//     tavil::test::RegistroAguarde aguarde;
//     ... code under test ...
//     EXPECT_EQ(aguarde.textos, QStringList{"Pesquisando Kit"});

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>

#include "shared/routines/ui/wait_popup.h"

namespace tavil::test {

class RegistroAguarde : public QObject
{
public:
    QStringList textos;

    RegistroAguarde() { qApp->installEventFilter(this); }
    ~RegistroAguarde() override { qApp->removeEventFilter(this); }

    // True while a popup is on screen.
    static bool visivel()
    {
        return shared::uFuncoesKv::FormAguarde && shared::uFuncoesKv::FormAguarde->isVisible();
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show)
            if (auto *popup = qobject_cast<shared::TFormAguarde *>(objeto))
                textos << popup->lblProgresso->text();
        return false;
    }
};

} // namespace tavil::test
