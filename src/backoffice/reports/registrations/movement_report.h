#pragma once

#include <vector>

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The item movement report and stock card ("Movimentação do Item" / "Ficha do Estoque") and the serial
// history ("Histórico de Seriais"), without widgets: the data each one reads and the report it prints.
namespace tavil::backoffice {

// One movement line (CDSMov / CDSMovC). INDICE 0 is the opening balance ("Saldo Anterior").
struct TMovimentoItem
{
    QString TIPO;
    int ID = 0;
    QDate DT_MOVTO;
    QTime HR_MOVTO;
    int NUMERO = 0;
    QString NOME;
    QString PRODUTO;
    double QTD_ITEM = 0;
    double VLR_UNIT = 0;
    double VLR_DESC = 0;
    double CONVERSOR = 1;
    double VLR_ACRESCIMO = 0;
    double VLR_TOTAL = 0;
    double VLR_ICM_DESO = 0;
    QString STATUS;
    int INDICE = 1;
    double QTD_ITEM_CONVERTIDA = 0;
    double VLR_UNIT_CONVERTIDO = 0;
    QString CFOP;
    int ID_IDENTIFICADOR = 0;
};

// The last document keys brought in by a data conversion (ID_ULTIMO_CUPOM_CONV, ID_ULTIMA_NFVENDA_CONV,
// ID_ULTIMA_NFCOMPRA_CONV; absent: 0).
struct TLimitesConversao
{
    int cupom = 0;
    int nfVenda = 0;
    int nfCompra = 0;
};
TLimitesConversao LeLimitesConversao(platform::db::Connection &conexao);

// The movements of a product: `regulares` starts with the opening balance, `convertidas` holds the
// documents of a data conversion. `tipoNormal`: a movement of a type other than "Venda Ger." was read.
struct TMovimentosProduto
{
    std::vector<TMovimentoItem> regulares;
    std::vector<TMovimentoItem> convertidas;
    bool tipoNormal = false;
    bool possuiMovimentacao = false;
};
TMovimentosProduto CarregaMovimentos(platform::db::Connection &conexao, int idIdentificador,
                                     const QDate &inicial, const QDate &final, bool considerarGerencial,
                                     const TLimitesConversao &limites);

// A printed movement line: the running balance ("Saldo"), "Desc/Acr", the line total and whether it is
// grey (a pending document, or a managerial one among ordinary ones).
struct TLinhaMovimentoImpressa
{
    TMovimentoItem mov;
    double descAcr = 0;
    double total = 0;
    double saldo = 0;
    bool cinza = false;
};
std::vector<TLinhaMovimentoImpressa> LinhasMovimento(const std::vector<TMovimentoItem> &movimentos,
                                                     bool tipoNormal);
// "Total geral:": the converted quantities of every printed line of both sections.
double TotalGeralMovimento(const std::vector<TMovimentoItem> &regulares,
                           const std::vector<TMovimentoItem> &convertidas);

// What the movement report prints for the chosen products.
struct TOpcoesMovItem
{
    QList<int> identificadores; // the first 100 keys at most
    bool historico = true;
    bool informacoesGerais = true;
    bool serialGrade = true;
    bool movimentacao = true;
    bool gerencial = false;
    QDate inicial;
    QDate final;
};
// Reads every dataset and builds the report into `relatorio` (which already holds the base design).
void MontaRelatorioMovItem(platform::report::Report &relatorio, platform::db::Connection &conexao,
                           const TOpcoesMovItem &opcoes);

// Items of the check list: "Informações Gerais", "Seriais/Grades" and, in history mode, "Movimentação".
QStringList ItensMovItem(bool historico);

// Serial history: the serials of a product with their documents.
enum class TFiltroSeriais { Todos, Ativos, DataVenda };
struct TSerialHistorico
{
    QString NUM_SERIAL;
    QString STATUS;
    int NF_VENDA = 0;
    int NF_COMPRA = 0;
    int CUPOM = 0;      // the coupon's COO (its key when it has none)
    int COMPOSICAO = 0; // the composition production that used the serial
};
std::vector<TSerialHistorico> CarregaSeriais(platform::db::Connection &conexao, int idIdentificador,
                                             TFiltroSeriais filtro, const QDate &inicial = {},
                                             const QDate &final = {});
// "A" or empty "Ativo", "I" "Inativo", "V" "Vendido", "N" "Não movimentado".
QString TextoStatusSerial(const QString &status);
// The serial list of the item movement report and the stock card: "A" "ATIVO", "I" "INATIVO",
// "N" "NÃO MOVIMENTA", any other status "VENDIDO".
QString TextoStatusSerialFicha(const QString &status);
void MontaRelatorioSeriais(platform::report::Report &relatorio, int idIdentificador, const QString &descricao,
                           const std::vector<TSerialHistorico> &seriais);

} // namespace tavil::backoffice
