// The frame shared by the SAT set-up dialogs.
#include "pos/sat/ui/form_sat_dialogo.h"

#include <QKeyEvent>
#include <QPushButton>

#include "pos/sat/pdv/tsat.h"
#include "pos/sat/sat.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos::sat {

using platform::MessageKind;

void TFormSatDialogo::lbFecharClick()
{
    btnSair->click();
}

void TFormSatDialogo::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        btnSair->click();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

bool TFormSatDialogo::ChamaSat(const QString &sAguarde, const std::function<void()> &chamada)
{
    QString erro;
    shared::uFuncoesKv::MostraAguarde(0, sAguarde, false, false);
    try {
        chamada();
    } catch (const EFscSATErro &e) {
        erro = e.Mensagem();
    } catch (const ESat &e) {
        erro = e.mensagem();
    } catch (...) {
        shared::FechaAguarde();
        throw;
    }
    shared::FechaAguarde();
    if (erro.isEmpty())
        return true;
    shared::MostraMensagem(erro, MessageKind::Error);
    return false;
}

} // namespace tavil::pos::sat
