#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/finance/gerador_parcelas.h"

namespace tavil::platform::db {
class Connection;
}

// The purchase invoice's payment dialogs without widgets (TFFormaPagamentoCompra and its instalment dialog
// TFParcelamentoCompra), over the datasets of the purchase form that opens them. The purchase form
// implements IHospedePagamentosCompra.
namespace tavil::backoffice::payments {

// What the purchase form hands to its payment dialogs.
class IHospedePagamentosCompra
{
public:
    virtual ~IHospedePagamentosCompra() = default;
    // The header: ID_NFCOMPRA, ID_FORNEC, NF_NUMERO, DT_EMISSAO, VLR_TOTAL, VLR_TOTPROD.
    virtual platform::dataset::ClientDataSet &CDSNFCOMPRA() = 0;
    // The payments: ID_PARCELA, ID_NUMPAG, ID_FMANFCE, DESC_FORMAPAGAMENTO, VLR_PAGTO, N_PARCELAS.
    virtual platform::dataset::ClientDataSet &cdsPagamentos() = 0;
    // The payables of all payments (ID_CTAPAG, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG,
    // TIP_CTAPAG, ID_FORNEC, ID_PORTADOR, DESCRICAO, ID_CONTA, ID_FMANFCE, ID_NUMPAG, N_PARCELAS).
    virtual platform::dataset::ClientDataSet &cdsPagarTotal() = 0;
    // The payables the purchase saves.
    virtual platform::dataset::ClientDataSet &CDSCONTA_PAGAR() = 0;
    // The purchase's cheques (CONFIRMADO).
    virtual platform::dataset::ClientDataSet &cdsChequePre() = 0;
    // 1 while a recorded purchase is changed.
    virtual int Tag() const = 0;
    // The next payment number (ID_NUMPAG) of a new payment.
    virtual int NovoNumeroPagamento() = 0;
};

// The structure of the instalments of one purchase payment (the dialogs' CDSCONTA_PAGAR).
void DefineCamposPagar(platform::dataset::ClientDataSet &destino);

class TParcelamentoCompra;

class TFormaPagamentoCompra
{
public:
    TFormaPagamentoCompra(IHospedePagamentosCompra &hospede, platform::db::Connection &conexao);

    IHospedePagamentosCompra &hospede;
    shared::TRegrasVencimento regras;
    int idPlanoContas = 0;
    bool naTela = false;
    std::function<bool(TParcelamentoCompra &)> abreParcelamento; // default: generated and confirmed
    std::function<void(const QString &)> foca;

    platform::Currency TOTAL, RESTANTE, cTotalProdutos, CtotalFatura;
    QStringList itens;
    QString itemAtual;
    platform::dataset::ClientDataSet qryPag, sqlParcelas, cdsParcelamento, CDSCONTA_PAGAR;
    platform::dataset::ClientDataSet CDSPLANO_CONTAS; // the chart accounts the selector offers
    shared::TChavesTemporarias chaves;

    void FormShow();
    void AtualizaCombo();
    void SelecionaItem(const QString &item);
    void ComboBoxFormaPagamentoChange();
    bool ConfirmaPagamento(platform::Currency valor);
    void GeraParcela();
    void btnAdicionarClick();
    void RemovePagamento();
    void AtualizaValoresLabels();
    bool btngravarClick();
    bool BitBtnCancelarClick();
    bool PodeFechar();
    platform::Currency TotalPago();
    platform::Currency TotalDinheiro();

    platform::db::Connection &conexao() const { return m_conexao; }

private:
    void focaControle(const QString &nome);
    platform::db::Connection &m_conexao;
};

class TParcelamentoCompra
{
public:
    explicit TParcelamentoCompra(TFormaPagamentoCompra &formas);
    TFormaPagamentoCompra &formas;
    bool operacaoVisivel = false;
    QString operacao = QStringLiteral("Crédito");
    QStringList planos;
    QString planoAtual;
    bool gradeHabilitada = true;
    // The last plan chosen has more instalments than the payment has cents: the plan list takes the focus.
    bool divisaoRecusada = false;

    void FormShow();
    void cbOperacaoChange(const QString &operacao);
    void SelecionaPlano(const QString &descricao);
    void ComboBoxParcelamentoChange();
    void RecalculaParcelas(bool aPartirDaAtual);
    // A value typed into the grid's current instalment (DT_VENCTO, VLR_CTAPAG) with its column's rule.
    bool AlteraParcela(const QString &campo, const QString &texto);
    // The holder chosen on the current instalment; the following ones without a holder take it too.
    void AlteraPortador(int idPortador, const QString &descricao);
    bool BitBtnOKClick();
    bool cartao() const;
};

} // namespace tavil::backoffice::payments
