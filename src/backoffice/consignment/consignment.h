#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>

#include "backoffice/documents/lines/pesquisa_produto_linha.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// "Controles de pedidos consignados": consignment orders (goods taken home on approval) with their NFC-e,
// return invoice, new order and receivable instalment.
namespace tavil::backoffice {

// A receivable instalment as the window shows it.
struct TParcelaConsignado
{
    QString DOCUMENTO;
    QDate DT_VENCTO;
    double VLR_CTAREC = 0;
    QDate DT_BAIXA;
    QString TIP_RECBTO;
    double VLR_RECEBIDO = 0;
};

// The order's own instalment (the one its NFC-e created) is the base.
struct TConsignado : TParcelaConsignado
{
    int ID_PEDIDO_VENDA_ORIGEM = 0;
    QDate DT_PEDIDO_VENDA_ORIGEM;
    int ID_CLIENTE_PEDVENDA_ORIGEM = 0;
    QString NOMECLI_PEDVENDA_ORIGEM;
    int ID_NFCE = 0;
    int NUM_NFCE = 0;
    QDate DT_NFCE;
    QString STATUS_NFCE;
    int ID_NF_DEVOLUCAO = 0;
    int NUM_NF_DEVOLUCAO = 0;
    QDate DT_NF_DEVOLUCAO;
    QString STATUS_CONSIGNADO;
    int ID_NOVO_PEDVENDA = 0;
    QDate DT_NOVO_PEDVENDA;
    int ID_NOVA_NFCE = 0;
    int NF_NUM_NOVA_NFCE = 0;
    QDate DT_NOVA_NFCE;
    QString DESCRICAO_STATUS;
    int ID_CTAREC = 0;
    int ID_CTAREC_PARCIAL = 0;
    double REC_PARCIAL = 0;
};

// The list's condition: the text after " where " and its bound values, and the readable summary.
struct TFiltroConsignado
{
    enum Situacao { Todos, Finalizados, Pendentes };
    Situacao situacao = Todos;
    bool porDataPedido = false;
    QDate inicio, fim;
    bool parcelasEmAtraso = false;
    int idCliente = 0;
    QString nomeCliente;
    int numeroPedido = 0;
};
struct TCondicaoConsignado
{
    QString sql; // " where ..." or empty; only named parameters
    std::vector<std::pair<QString, QVariant>> parametros;
    QString exibir;
};
TCondicaoConsignado MontaFiltroConsignado(const TFiltroConsignado &filtro, const QDate &hoje);

// The orders, newest first.
std::vector<TConsignado> SelecionarConsignados(platform::db::Connection &conexao,
                                               const TCondicaoConsignado &condicao);

// The instalment of the items not returned (after a partial return), from V_CONTAS_RECEBER; false when
// it is not there or cannot be read.
bool LeParcelaConsignado(platform::db::Connection &conexao, int idCtarec, TParcelaConsignado &parcela);

// The customer search of the filter (active customers): digits as code, phone, CPF or CNPJ, otherwise the
// name by the mode of "Formas de pesquisa". The typed text is bound, never written into the SQL.
struct TPesquisaClienteConsignado
{
    std::vector<std::pair<int, QString>> clientes; // code and name, by name
    // Exactly one row, and it is the customer typed (its name, code, phone, CPF or CNPJ).
    bool unico = false;
    // The text the box shows after the search (the digits of a code search); empty: unchanged.
    QString textoEdit;
};
TPesquisaClienteConsignado PesquisaClientesConsignado(platform::db::Connection &conexao, const QString &texto,
                                                      items::TModoPesquisa modo);

// "Parcela cancelada", "Parcela recebida", "Parcela em atraso", "Parcela aberta", "Pagamento parcial" or
// empty.
QString DescricaoSituacaoParcela(const QString &tipRecbto, const QDate &baixa, const QDate &vencto,
                                 const QDate &hoje);
// Grey, red, green (any text with "recebida") or black.
QColor CorSituacaoParcela(const QString &situacao);

// The type of return and situation shown for an order.
struct TSituacaoConsignado
{
    QString tipoDevolucao;
    QString situacao;
    bool finalizado = false;
};
TSituacaoConsignado SituacaoConsignado(const TConsignado &c, const QDate &hoje);
// "Alterar vencto. parcela": not finished ("T"), with an NFC-e and without a return invoice.
bool PodeAlterarVencimento(const TConsignado &c);

// Moves the due date of the order's instalment. Refuses a date before today with "Data informada menor que
// a data atual." (returned; nothing written); empty on success.
QString AlteraVencimentoParcela(platform::db::Connection &conexao, int idCtarec, const QDate &novaData,
                                const QDate &hoje);

// The instalment plans offered for consignment NFC-e (active, payment form 3, one instalment).
struct TParcelamento
{
    int ID_PARCELA = 0;
    QString DESCRICAO;
    int INTERVALO = 0;
};
std::vector<TParcelamento> ParcelamentosConsignado(platform::db::Connection &conexao);
// "Criar": "A prazo NN dias (Consignado)". Returns the message shown; stores the new plan as the default.
QString CriaParcelamentoConsignado(platform::db::Connection &conexao, int dias);

// How the list shows numbers and dates: the number zero-padded to `digitos` (empty for 0), the date as
// dd/MM/yyyy (empty when not set).
QString NumeroConsignado(int numero, int digitos);
QString DataConsignado(const QDate &data);

// "Relatório": adds to a base report design (company header) the title "Consignados", the filter text
// (variable Filtro) and one line per order of the list.
void MontaRelatorioConsignados(platform::report::Report &relatorio, const std::vector<TConsignado> &lista,
                               const QString &filtro);

// The three settings.
struct TConfigConsignado
{
    int parcelamentoPadrao = 0;
    bool senhaDevolucao = false;
    bool senhaVencimento = false;
};
// A box is ticked only when its setting holds "S" (what the sale and return windows act on).
TConfigConsignado LeConfigConsignado(platform::db::Connection &conexao);
void GravaConfigConsignado(platform::db::Connection &conexao, const TConfigConsignado &config);

} // namespace tavil::backoffice
