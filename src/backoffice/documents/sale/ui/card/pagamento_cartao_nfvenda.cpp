/*
 * Takes one card payment of an invoice in two modal steps: a chooser picks the solution, then
 * either the POS dialog or the TEF client carries the payment out. Both routes end by resolving
 * the names they got into registration ids and handing the result to GuardaDadosTEF under index n.
 * The public fields and hooks are inputs that the caller fills before ProcessaPagamentoCartao. A
 * cancelled or refused step returns false before FDadosTEF is touched.
 */
#include "backoffice/documents/sale/ui/card/pagamento_cartao_nfvenda.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "backoffice/documents/sale/card/aviso_tef_integrado.h"
#include "platform/core/field_type.h"
#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao_pos.h"
#include "shared/payments/tef/tef_processo.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/card_registrations.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::backoffice::sale_card {

using platform::Currency;

TPagamentoCartaoNFVenda::TPagamentoCartaoNFVenda(platform::db::Connection &conexao, QWidget *janela)
    : m_conexao(conexao), m_janela(janela)
{
}

QString TPagamentoCartaoNFVenda::MensagemSemSolucao()
{
    return sale_card::AvisoTEFIntegrado(
        QStringLiteral("No momento não há solução TEF configurada/instalada nessa máquina.\r\n\r\n"
                       "Configure/instale uma ou altere a forma de pagamento."));
}

// The dialogs of both steps run through here, so one hook replaces exec() for them all. The hook
// must answer with QDialog codes, because callers compare the result with QDialog::Accepted.
int TPagamentoCartaoNFVenda::Executa(QDialog &dialogo)
{
    return executa ? executa(dialogo) : dialogo.exec();
}

bool TPagamentoCartaoNFVenda::ProcessaPagamentoCartao(int n, int total, Currency valor)
{
    if (!presencial)
        return true;
    // The chooser gets only the address of this list, so the list is declared first and is
    // destroyed after the dialog.
    const shared::pos::TListaConfigDaxo terminais = shared::pos::LeConfigDaxo(m_conexao, 1);
    shared::pos::TFormPagamentoCartao escolha(m_conexao, m_janela);
    escolha.FsArqIni = sArqIni;
    escolha.FqryDaxo = &terminais;
    escolha.TEF_POS = mostraPOSManual ? shared::pos::TTEF_POS::tPOS_Mostrar : shared::pos::TTEF_POS::tPOS_NaoMostrar;
    escolha.TEF_Zoop = shared::pos::TTEF_Zoop::tzoop_NaoMostrar;
    escolha.InicializaSiTef = InicializaSiTef ? InicializaSiTef : [] {};
    escolha.Configurar_Solucoes();
    // Tested before the dialog runs, so an empty chooser is not opened; the save stops with a
    // message instead.
    if (escolha.iTop == 37) { // no option placed
        shared::MostraMensagem(MensagemSemSolucao(), shared::MessageKind::Information);
        return false;
    }
    if (Executa(escolha) != QDialog::Accepted)
        return false;
    const QString solucao = escolha.sTipoTransacao;
    if (solucao == QLatin1String("Daxo") || solucao == QLatin1String("POS"))
        return PagamentoPOS(solucao, n, total, valor);
    if (solucao == QLatin1String("TEF"))
        return PagamentoTEF(escolha.sTipoTEF, n, total, valor);
    return true;
}

bool TPagamentoCartaoNFVenda::PagamentoPOS(const QString &solucao, int n, int total, Currency valor)
{
    // The dialog receives raw pointers to these lists and to the terminals, so they must stay
    // declared before pos and outlive it.
    const auto bandeiras = shared::CriaListaBandeiras();
    const auto administradoras = shared::CriaListaAdministradoras();
    const shared::pos::TListaConfigDaxo terminais = shared::pos::LeConfigDaxo(m_conexao, 1);
    shared::pos::TFormPagamentoCartaoPOS pos(m_conexao, m_janela);
    pos.lbCartaoNum->setText(QStringLiteral("Cartão %1/%2").arg(n).arg(total));
    pos.lbCartaoValor->setText(platform::FormatFloat(QStringLiteral("###,##0.00"), valor));
    pos.cValor = valor;
    pos.bEntrada = false;
    pos.sTipoTransacaoCartao = solucao;
    pos.qryDaxo = &terminais;
    pos.cdsBandeiras = bandeiras.get();
    pos.cdsAdministradoras = administradoras.get();
    // A missing, closed or empty customer dataset gives empty strings, so the dialog also opens
    // for an invoice without a buyer.
    const auto cliente = [this](const char *campo) {
        return cdsCliente && cdsCliente->active() && !cdsCliente->isEmpty()
                   ? cdsCliente->fieldByName(QString::fromLatin1(campo)).asString()
                   : QString();
    };
    pos.sNomeCliente = cliente("NOME");
    pos.sEmailCliente = cliente("EMAIL");
    pos.sCpfCnpjCliente = cliente("CPF_CNPJ");
    pos.sArqIni = sArqIni;
    pos.sNome_Doc = QStringLiteral("NF-e");
    // These two flags exclude each other: "POS" sets bObrigaNumAut, while bAceitarPIX needs "Daxo"
    // together with an active PIX form.
    pos.bObrigaNumAut = solucao == QLatin1String("POS");
    pos.bAceitarPIX = solucao == QLatin1String("Daxo") && bFormaPIX_Ativa;
    pos.bRetaguarda = true;
    pos.iIdVenda = idNFVenda;
    if (Executa(pos) != QDialog::Accepted)
        return false;
    TResultadoPOS r;
    r.solucao = solucao;
    r.operacao = pos.cbOperacao->currentText();
    r.numAut = pos.edtNumAut->text();
    r.serial = pos.edt_POSSerial->text();
    r.idPortador = pos.ID_Portador;
    r.idParcela = pos.ID_Parcela;
    // 30/12/1899 is the zero of Delphi-style dates and stands for "no date". That day or an
    // invalid date leaves r.preDatado as it was constructed; a later day is copied.
    if (solucao == QLatin1String("Daxo") && pos.Daxo_Dt_Debito_PreDatado.isValid() &&
        pos.Daxo_Dt_Debito_PreDatado > QDate(1899, 12, 30))
        r.preDatado = pos.Daxo_Dt_Debito_PreDatado;
    TIdsCartao ids;
    // An id of 1 or more from the dialog is used directly; with 0 the id is looked up by the text
    // shown in the combo box. The same rule serves the administrator below.
    ids.bandeira = pos.ID_Bandeira >= 1 ? pos.ID_Bandeira : shared::RetornaIdBandeira(pos.cbBandeira->currentText());
    ids.administradora = pos.ID_Administradora >= 1
                             ? pos.ID_Administradora
                             : shared::RetornaIdAdministradora(pos.cbAdministradora->currentText(), QString());
    GuardaDadosTEF(FDadosTEF, n, DadosTEFPOS(r, ids));
    return true;
}

bool TPagamentoCartaoNFVenda::PagamentoTEF(const QString &tipoTEF, int n, int total, Currency valor)
{
    // The chosen type is written before the transaction starts, so it stays recorded even when the
    // payment then fails.
    if (!sArqIni.isEmpty())
        shared::GravaParametroIni(sArqIni, QStringLiteral("FECHAMENTO"), QStringLiteral("TIPOCARTAO"),
                                  platform::ftString, tipoTEF);
    shared::tef::TProcessoTEF tef;
    tef.DefineConexao(&m_conexao);
    tef.Imprime_Vinculado = false;
    // The hook runs before IniciaTEF, so whatever it attaches is already in place when the client
    // starts.
    if (preparaTEF)
        preparaTEF(tef);
    tef.IniciaTEF(tipoTEF, sArqIni, true);
    if (!tef.TEFAtivo()) {
        tef.FinalizaTEF();
        return false;
    }
    tef.Ultimo_Cartao = UltimoCartaoTEF(tipoTEF, n, total);
    const shared::tef::TResposta_TEF r = tef.TransacaoCRT(valor);
    // The client is closed before the answer is examined, so approval and refusal both leave it
    // finished. The answer r and tef.Ultimo_Cartao are still read afterwards.
    tef.FinalizaTEF();
    if (!r.Result)
        return false;
    TIdsCartao ids;
    ids.bandeira = shared::RetornaIdBandeira(r.Bandeira);
    ids.administradora = shared::RetornaIdAdministradora(r.Adm, QString());
    ids.portador = shared::RetornaIdPortador(r.Portador);
    GuardaDadosTEF(FDadosTEF, n, DadosTEFResposta(r, tipoTEF, tef.Ultimo_Cartao, ids));
    return true;
}

} // namespace tavil::backoffice::sale_card
