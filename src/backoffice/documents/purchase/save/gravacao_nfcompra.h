#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>

#include "backoffice/documents/purchase/model/bases_custo_nfcompra.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/save/consignado_nfcompra.h"
#include "backoffice/documents/purchase/save/devolucao_financeiro_nfcompra.h"
#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}

// Saving a purchase invoice ("Finalizar"): the ordered checks before writing (nothing written; the first
// failure gives its message and the control to focus) and the writer that records the purchase in ONE
// transaction of the main connection: header, carrier, producer reference, items with their tax rows,
// serials, lots, stock, average cost, cost and prices, payables and the purchase's movements; then commit,
// or rollback with the audit row. Widget-free: the window passes its datasets, what its pickers show
// (TContextoGravacaoNFCompra) and an observer for the wait popup.
namespace tavil::backoffice::purchase_save {

using backoffice::purchase::TDadosNFCompra;

// What the window shows beyond the datasets.
struct TContextoGravacaoNFCompra
{
    // The nature of operation: GFR "F" generates payables.
    QString gfrNatureza;
    // The texts of the payment form and plan pickers (empty: nothing chosen), the form's use ("M" several
    // forms) and the plan's key (1 "Nenhum").
    QString textoFormaPagamento;
    QString textoParcelamento;
    QString utilizacaoFormaPagamento;
    int idParcela = 0;
    // The plan's instalment count (0: paid at sight) and whether it has a down payment (ENTRADA "S").
    int nParcelasPlano = 1;
    bool planoComEntrada = false;
    // The carrier chosen (0: none) and its CNPJ.
    int idTransportadora = 0;
    QString cnpjTransportadora;
    // The supplier's state registration (cdsFornecedor.INSC_ESTAD), CNPJ/CPF, name and state.
    QString ieFornecedor;
    QString cnpjFornecedor, nomeFornecedor, ufFornecedor;
    // The manual references to origin documents typed in the return picker (none while it is closed); an
    // id of 0 takes a new key.
    struct TVinculoManual
    {
        int id = 0;
        QString chave, modelo, serie;
        QDate emissao;
        int numero = 0;
        bool excluir = false; // a stored one removed in the picker
    };
    std::vector<TVinculoManual> vinculosManuais;
    // A freight bill: the purchases it carries, marked in the origin picker.
    std::vector<int> origensFrete;
    // The purchase's chart account (header ID_CTAPLA_ORIGEM, or the chart picker with several forms).
    int idPlanoContas = 0;
    // The cost settings of the window.
    purchase::TParametrosCusto custo;
    // An alteration: whether the changed items' average cost, cost and prices are recomputed (the cost
    // question's answer, set by the checks). A new purchase always recomputes them. Whether the freight
    // bill linked to this purchase is spread over its items' costs (the freight question's answer).
    bool atualizaCusto = true;
    bool atualizaCustoFrete = false;
    // Run after the commit, before "Dados gravados com sucesso." (the window's price readjustment); none:
    // nothing.
    std::function<void()> aposConfirmacao;
    // The duplicate-invoice rule (true: a duplicate was reported by the rule itself); none: not checked.
    std::function<bool()> verificaDuplicada;
    // The purchase is also the store's entry document in its sale-invoice series (the checks' answer), for
    // the customer matching the supplier.
    bool serieVenda = false;
    int idCliente = 0;
    // Run after the commit of a purchase with an entry document in an NF-e series, with the document's id
    // and number, instead of "Dados gravados com sucesso." (the window's NF-e dialog); none: the message.
    // An entry document of a printed-form series is printed instead by the program's print of pre-printed
    // invoices (sale_save::EtapasAposGravacaoNFVenda().imprimeNotaFiscal); none installed: the message.
    std::function<void(int idNFVenda, int numero)> aposNotaPropriaNFe;
    // A customer's return: the returned sale's payments dialog (none: "CONTINUAR"), and what was decided
    // for each returned document (set by FinalizaNFCompra after the checks).
    TApresentaPagamentosDevolucao apresentaPagamentosDevolucao;
    std::vector<TDevolucaoFinanceira> devolucoesFinanceiras;
    // A consigned sale returned (none: idNFVenda 0): the consignment closed and, for a partial or re-instaled
    // return, the order of the goods kept, written with the new purchase.
    TDevolucaoConsignado consignado;
    // The logged-in employee and the program's version, for the audit row of a failed save.
    int idFuncionario = 0;
    QString versaoPrograma;
};

// A check's answer: passed, or the message shown and the control the window focuses.
struct TResultadoConferenciaNFCompra
{
    bool ok = true;
    QString mensagem;
    QString controle;
    platform::MessageKind tipo = platform::MessageKind::Warning;
    // An alteration: the cost question's answer (true when it was not asked and nothing else changed it),
    // and the linked freight bill's question.
    bool atualizaCusto = true;
    bool atualizaCustoFrete = false;
    // The purchase is also the store's entry document in its sale-invoice series, for the customer
    // matching the supplier.
    bool serieVenda = false;
    int idCliente = 0;
    // The instalments do not add up to the total and the user chose not to go on: the window rebuilds
    // them from the chosen plan.
    bool refazParcelas = false;
};

// The steps the writer reports, in their order.
enum class TEtapaGravacaoNFCompra {
    Inicio,      // the transaction started
    Cabecalho,   // header, carrier and producer rows
    Item,        // one item with its rows, stock and cost ("Gravando item n de N")
    Financeiro,  // payables and movements
    Confirmacao, // about to commit
};

// What the writer reports while saving: the wait popup shows the text; tests act in mid-save. An exception
// thrown by the observer is a failure of the save (rollback).
class IObservadorGravacaoNFCompra
{
public:
    virtual ~IObservadorGravacaoNFCompra() = default;
    virtual void Etapa(TEtapaGravacaoNFCompra etapa, int n, int total, const QString &texto) = 0;
};

// The payable's document "000001234-01" (number in nine digits, instalment in two).
QString DocumentoParcelaCompra(int numero, int parcela);
// The movements' history "Compra NF 000001234/1/55".
QString HistoricoCompra(int numero, const QString &serie, const QString &modelo);
// The short text of a payable's payment form put before its history: with several forms, that of the
// payment of the payable's fiscal code `idFmanfce`; else that of the purchase's form `formaPagamento`
// (empty for most forms, "PIX " for PIX...).
QString DescricaoFormaPagamentoPagar(TDadosNFCompra &dados, const QString &formaPagamento, int idFmanfce);

// The ordered checks; nothing is written. `hoje` is the server's date. Questions go through the message
// hook; an answer that stops gives an empty message. The checks may change one value: CST_IPI of
// items above 49 becomes "49".
TResultadoConferenciaNFCompra ConfereNFCompra(TDadosNFCompra &dados, platform::db::Connection &conexao,
                                              const TContextoGravacaoNFCompra &contexto, const QDate &hoje);

// The writer: one transaction, committed; on any failure everything is rolled back, the audit row is
// written when the database gave a text, "Não foi possível gravar os dados." (with the audit notice) is
// shown and false answered with the datasets as typed.
class TGravacaoNFCompra
{
public:
    TGravacaoNFCompra(TDadosNFCompra &dados, platform::db::Connection &conexao,
                      const TContextoGravacaoNFCompra &contexto, IObservadorGravacaoNFCompra *observador = nullptr);
    bool Grava();
    int IdNFCompra() const { return m_idNFCompra; }
    // The entry document written with the purchase (0: none).
    int IdNotaPropria() const { return m_idNotaPropria; }
    const QString &UltimoErro() const { return m_ultimoErro; }

private:
    struct Impl;
    TDadosNFCompra &m_dados;
    platform::db::Connection &m_conexao;
    const TContextoGravacaoNFCompra &m_contexto;
    IObservadorGravacaoNFCompra *m_observador;
    int m_idNFCompra = 0;
    int m_idNotaPropria = 0;
    QString m_ultimoErro;
};

// The "Finalizar" press: checks (a failure shown through the message hook), then the writer. `ok` answers
// whether the purchase was recorded; then Tag is 2 and "Dados gravados com sucesso." was shown.
TResultadoConferenciaNFCompra FinalizaNFCompra(TDadosNFCompra &dados, platform::db::Connection &conexao,
                                               const TContextoGravacaoNFCompra &contexto,
                                               IObservadorGravacaoNFCompra *observador = nullptr);

} // namespace tavil::backoffice::purchase_save
