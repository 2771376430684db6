// The sale screen's part in the closing hub's confirmation, and the station's devices after the recording.
#include "pos/sale/ui/entry/sale_entry_closing_screen.h"

#include <initializer_list>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "platform/ui/kv_num_edit.h"
#include "pos/sale/closing/sequence/sale_closing_sequence.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/shift/ui/supervisor_form.h"
#include "shared/routines/finance/ui/recibo_credito_cliente.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

// Screen, hub and connection are kept as references, so all three must outlive this object.
// ConfirmaFechamento builds it on its stack for one confirmation.
TTelaFechamentoVenda::TTelaFechamentoVenda(TFormPrincipal &tela, fechamento::TFormFechamentoPagamento &hub,
                                           platform::db::Connection &conexao,
                                           std::function<int(QDialog &)> executaModal)
    : m_tela(tela), m_hub(hub), m_conexao(conexao), m_executaModal(std::move(executaModal))
{
}

bool TTelaFechamentoVenda::AutorizaSupervisor()
{
    // The dialog's return code is ignored; senhaValida() gives the answer, so closing the window
    // does not authorise by itself.
    TFormSenhaSupervisor senha(m_conexao, &m_tela);
    m_executaModal(senha);
    return senha.senhaValida();
}

void TTelaFechamentoVenda::Congela(bool congelado)
{
    // The same list serves freezing and releasing, so a control added here is covered both ways.
    // Null entries are skipped.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_hub.botaoOk(), m_hub.botaoSair(), m_hub.bitBtnMarketplace, m_hub.KvDBTotalCupom,
             m_hub.ListBoxFormas, m_hub.KvDBRestante, m_hub.btnAdicionar, m_hub.dbgPagamentos})
        if (w)
            w->setEnabled(!congelado);
}

void TTelaFechamentoVenda::Aguarde(const QString &texto)
{
    // An empty text closes the popup. The NFC-e issuer relies on this, passing QString() once the
    // document is built.
    if (texto.isEmpty())
        shared::FechaAguarde();
    else
        shared::uFuncoesKv::MostraAguarde(0, texto, false, false);
}

// Only the screen here: the hub still reads the sale's recording, which goes when it closes.
void TTelaFechamentoVenda::CupomAberto(bool aberto)
{
    // Opening needs nothing here; only the change to closed is carried to the screen.
    if (aberto)
        return;
    m_tela.bCupomAberto = false;
    m_tela.CupomAberto(false);
}

void TTelaFechamentoVenda::Emitida(const TDados_NF &venda, bool contingencia)
{
    // The sale's id goes along only in contingency. For sale 120 the screen gets 120 when issued
    // in contingency and 0 otherwise.
    m_tela.MostraAvisoEmitida(fechamento::TextoDocumentoEmitido(venda, contingencia),
                              contingencia ? venda.id_NFVenda : 0);
}

void TTelaFechamentoVenda::ContingenciaIniciada()
{
    m_tela.TimerAutoContingency->start();
}

void TTelaFechamentoVenda::AbreGaveta()
{
    m_tela.AbreGaveta(false);
}

void TTelaFechamentoVenda::ImprimeReciboCredito(const QString &obs, const QString &cliente,
                                                platform::Currency valor)
{
    shared::TdmRelReciboCredCli recibo;
    recibo.imprimeReciboCFE(m_conexao, false, valor, platform::Currency(), cliente, obs);
}

// The validator's answer through a SAT of register 0.
void TTelaFechamentoVenda::RespostaFiscalVFPe(int idFila)
{
    // The object lives for this one call and works on the confirmation's own connection.
    sat::TSat sat(0, &m_conexao);
    sat.RespostaFiscal(idFila);
}

} // namespace tavil::pos
