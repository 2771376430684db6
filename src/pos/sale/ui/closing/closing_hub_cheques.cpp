// The closing hub's pre-dated cheques (F9 on "cheque"): each cheque read in its dialog becomes part of the
// sale's term payment.
#include "pos/sale/ui/closing/closing_hub_form.h"

#include <QLabel>
#include <QListWidget>

#include "platform/ui/kv_num_edit.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/cheque_pre_pagto_dialog.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

using platform::dataset::ClientDataSet;

void TFormFechamentoPagamento::LancaChequePre()
{
    std::vector<TChequeAberto> &cheques = m_gravacao.Aberta.cheques;
    // Index of the term payment already entered, negative when there is none.
    const int prazo = PagamentoDaForma(m_pag->Pagamentos(), 5);
    // Asked before the first cheque only: from the second on, the term payment comes from the
    // cheques themselves and must stay. Any answer but Yes leaves the payments as they were.
    if (cheques.empty() && prazo >= 0) {
        // `RemovePagamento` takes no argument and works on the current line, hence the selection
        // first.
        m_pag->DefineAtual(prazo);
        if (shared::CaixaMensagem(QStringLiteral("Cheques pré-datados são lançados como PRAZO. Se você prosseguir, "
                                                 "os valores lançados para prazo serão desconsiderados. Deseja "
                                                 "continuar?"),
                                  QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
            platform::AnswerYes)
            return;
        const TResultadoPagamento r = m_pag->RemovePagamento();
        if (r.alterou) {
            CarregaFormasPagamento();
            AtualizaTotais();
            mostraTotal();
        }
    }
    // The payment made at the end goes to the selected form, so the term entry is selected here.
    for (int i = 0; i < ListBoxFormas->count(); ++i)
        if (ListBoxFormas->item(i)->text().toLower() == QLatin1String("prazo")) {
            ListBoxFormas->setCurrentRow(i);
            break;
        }
    lbChequePre->hide();
    TFormCadChequePrePagto d(m_gravacao.Connection(), this);
    // Set before the dialog is shown: the earlier cheques give customer and used bands, the
    // remaining amount is the ceiling, and two cheques taken make this number 3.
    d.ChequesDaVenda = &cheques;
    d.cValorDoCheque = m_pag->Restante();
    d.NumSeqCheque = int(cheques.size()) + 1;
    if (executaModal(d) != QDialog::Accepted)
        return;
    // The cheque must be in the list before the payment step runs, since that step decides whether
    // it stays.
    d.LancaCheque(cheques);
    KvDBRestante->setNumericValue(d.cheque().valor.toDouble());
    KvDBRestanteKeyPress();
    // A cheque whose payment line was not taken is dropped.
    if (!cheques.empty() && !cheques.back().confirmado)
        cheques.pop_back();
    lbChequePre->hide();
}

} // namespace tavil::pos::fechamento
