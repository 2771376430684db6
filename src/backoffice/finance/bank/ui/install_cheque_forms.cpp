// The cheque windows installed: the post-dated cheque dialog of the receiving posting, the three windows in
// the form registry under their class names, and the actions of the cheque browse.
#include <QApplication>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/browse/ui/menu_contexto_browse.h"
#include "backoffice/finance/bank/cheques_deposito.h"
#include "backoffice/finance/bank/cheques_pre.h"
#include "backoffice/finance/bank/ui/cheque_deposit_forms.h"
#include "backoffice/finance/bank/ui/cheque_pre_form.h"
#include "backoffice/finance/receivables/posta_recebimento.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

namespace {

int campoInteiro(TFormBrowse &janela, const char *campo)
{
    return int(janela.cdsModulo.fieldByName(QLatin1String(campo)).asInteger());
}

// The cheque form on the browse's current cheque (alter, send to collection) or a new one.
void abreCheque(TFormBrowse &janela, int tag)
{
    TFormCadChequePre f(shared::ConexaoPrincipal, &janela);
    f.FTag = tag;
    if (tag != 0) {
        f.iid_ChequePre = campoInteiro(janela, "ID_CHEQUE");
        f.iid_CtaRec = campoInteiro(janela, "ID_CTAREC");
        f.sBanda = janela.cdsModulo.fieldByName(QStringLiteral("BANDA")).asString();
    }
    f.exec();
    janela.menuContexto->AtualizaListaMantendoPosicao();
}

void abreDeposito(TFormBrowse &janela, int tag)
{
    TFormDeposito f(shared::ConexaoPrincipal, &janela);
    f.Tag = tag;
    f.exec();
    janela.menuContexto->AtualizaListaMantendoPosicao();
}

} // namespace

void InstalaDialogoChequeRecebimento()
{
    // the post-dated cheques of a receiving, collected before its transaction and recorded in it
    contas::InstalaDialogoCheque([](platform::db::Connection &conexao, int idContaReceber, Currency proposto,
                                    Currency restante, contas::GravaChequeColetado &grava) {
        TFormCadChequePre f(&conexao, QApplication::activeWindow());
        f.FTag = 0;
        f.iid_CtaRec = idContaReceber;
        f.cValorDoCheque = proposto;
        f.soColeta = true;
        if (f.exec() != QDialog::Accepted)
            return Currency();
        grava = [cheque = f.cheque()](platform::db::Transaction &t) mutable {
            if (!GravaChequePre(t.connection(), cheque, &t))
                throw platform::db::DbError(QStringLiteral("cheque não gravado"));
        };
        return restante < f.cValorDoCheque ? restante : f.cValorDoCheque;
    });
}

void InstalaFormulariosCheques()
{
    InstalaDialogoChequeRecebimento();
    shared::RegistraFormulario(QStringLiteral("TFormCadChequePre"), [](QWidget *dono) -> QWidget * {
        return new TFormCadChequePre(nullptr, dono);
    });
    shared::RegistraFormulario(QStringLiteral("TFormDeposito"),
                               [](QWidget *dono) -> QWidget * { return new TFormDeposito(nullptr, dono); });
    shared::RegistraFormulario(QStringLiteral("TFormEscolheChequesPre"), [](QWidget *dono) -> QWidget * {
        return new TFormEscolheChequesPre(nullptr, dono);
    });

    // The cheque browse: "Novo"; "Alterar" (refused for a deposited, settled or written-off cheque) and
    // "Enviar para Cobrança" (asked again for a cheque sent before) of the current cheque.
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovoChequesPreClick"),
                              [](TFormBrowse &janela) { abreCheque(janela, 0); });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarChequesPreClick"), [](TFormBrowse &janela) {
        if (janela.cdsModulo.isEmpty())
            return;
        if (ChequeNaoAlteravel(campoInteiro(janela, "ID_STATUS"))) {
            shared::MostraMensagem(kChequeNaoAlteravel, MessageKind::Warning);
            return;
        }
        abreCheque(janela, 1);
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemEnviarParaCobrancaClick"), [](TFormBrowse &janela) {
        if (janela.cdsModulo.isEmpty())
            return;
        if (ChequeEnviadoCobranca(*shared::ConexaoPrincipal, campoInteiro(janela, "ID_CHEQUE")) &&
            shared::CaixaMensagem(kChequeJaEmCobranca, QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return;
        abreCheque(janela, 2);
    });
    // "Baixar este Cheque" (the grid's menu, for a cheque in collection): asked, then written off (state
    // "LIQUIDADO", "Baixado") and the list read again; a failure leaves the cheque as it was.
    RegistraManipuladorBrowse(QStringLiteral("mniBaixaresteChequeClick"), [](TFormBrowse &janela) {
        if (janela.cdsModulo.isEmpty())
            return;
        const int id = campoInteiro(janela, "ID_CHEQUE");
        if (id <= 0 ||
            shared::CaixaMensagem(QStringLiteral("Confirma a mudança de status desse cheque para "
                                                 "\"Baixa\"?"),
                                  QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return;
        QString recusa;
        try {
            platform::db::Transaction t(*shared::ConexaoPrincipal,
                                        platform::db::TransactionOptions::readWrite());
            shared::MovimentaCheque(t, id, shared::TPassoCheque::Baixa, shared::financeiro::DataServidor(t),
                                    QStringLiteral("Baixado"));
            t.commit();
        } catch (const shared::ERecusaCheque &e) {
            recusa = e.mensagem;
        } catch (const platform::db::DbError &) {
            return;
        }
        if (!recusa.isEmpty()) {
            shared::MostraMensagem(recusa, MessageKind::Warning);
            return;
        }
        janela.menuContexto->AtualizaListaMantendoPosicao();
    });
    // "Depósito", "Devolução" and "Liquidação em Caixa" of the marked cheques; the deposit of the cheques
    // good for today.
    RegistraManipuladorBrowse(QStringLiteral("MenuItemDepositoClick"),
                              [](TFormBrowse &janela) { abreDeposito(janela, 0); });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemDevolucaoClick"),
                              [](TFormBrowse &janela) { abreDeposito(janela, 1); });
    RegistraManipuladorBrowse(QStringLiteral("mniChequeLiquidaoemCaixaClick"),
                              [](TFormBrowse &janela) { abreDeposito(janela, 3); });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemDepositoBonsHojeClick"), [](TFormBrowse &janela) {
        if (!MarcaChequesBonsParaHoje(*shared::ConexaoPrincipal, shared::CodigoFuncionarioLogado)) {
            shared::MostraMensagem(QStringLiteral("Não há cheques bons para hoje"), MessageKind::Information);
            return;
        }
        abreDeposito(janela, 0);
    });
}

} // namespace tavil::backoffice
