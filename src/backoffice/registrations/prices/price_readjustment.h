#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// Bulk readjustment of sale and wholesale prices and promotional prices ("Reajuste de Preços / Preço
// Promocional") without widgets: the working rows, the computation of the new price and of the
// promotional price with their roundings, and the save of all rows in ONE transaction.
namespace tavil::backoffice {

struct TLinhaReajuste
{
    int ID_IDENTIFICADOR = 0;
    int ID_ESTOQUE = 0;
    QString DESCRICAO;
    QString UNI_MEDIDA;
    platform::Currency QTD_ATUAL;
    platform::Currency PRC_DOLAR;
    platform::Currency PRC_VENDA;
    platform::Currency PRC_CUSTO;
    platform::Currency PRC_ATACADO;
    platform::Currency NOVO;
    platform::Currency VLR_TEMPORARIO;
    QDate DT_INICIO;
    QDate DT_FIM;
    QString STATUS;
    bool selecionada = false;
    // the promotional price as loaded (a promotion left untouched is not rewritten)
    platform::Currency VLR_TEMPORARIO_CARREGADO;
    QDate DT_INICIO_CARREGADA;
    QDate DT_FIM_CARREGADA;
};

// The working rows of the products (every identifier of each, active or not; the form shows the active
// ones), with the current promotional price.
std::vector<TLinhaReajuste> CarregaLinhasReajuste(platform::db::Connection &conexao,
                                                  const QList<int> &idsEstoque);
// The working rows of the given product identifiers, in that order (what a product list shows).
std::vector<TLinhaReajuste> CarregaLinhasReajustePorIdentificador(platform::db::Connection &conexao,
                                                                  const QList<int> &idsIdentificador);

// An item of a purchase offered for repricing: its product, description, unit, quantity bought and the
// unit cost the purchase computed.
struct TItemCompraReajuste
{
    int ID_IDENTIFICADOR = 0;
    int ID_ESTOQUE = 0;
    QString DESCRICAO;
    QString UNI_MEDIDA;
    platform::Currency QTD_ITEM;
    platform::Currency PRC_CUSTO;
};

// One working row per purchase item, in the items' order: the product's prices, status and promotional
// price as stored, with the item's description, unit ("UN" when it has none), quantity bought as the
// quantity and the purchase's unit cost as the cost.
std::vector<TLinhaReajuste> CarregaLinhasReajusteCompra(platform::db::Connection &conexao,
                                                        const std::vector<TItemCompraReajuste> &itens);

enum TArredondamento { arrNaoArredondar = 0, arrUmaCasa = 1, arrCentavos = 2 };

// Rounding of the readjustment and of the promotional price; "centavos terminar com" with a text that is
// empty or not a number raises platform::EConvertError.
platform::Currency ArredondaReajuste(platform::Currency valor, int arredondamento, const QString &centavos);

struct TParametrosReajuste
{
    int origem = 0; // "Preço de Venda", "Custo da Última Compra", "US$"; -1 when a wholesale base is chosen
    int atacado = -1; // "Preço Atacado", "Preço de Venda (Redução)"; -1: none
    int forma = 0;    // "Percentual (%)", "Valor (R$)"
    platform::Currency valor;
    int arredondamento = arrNaoArredondar;
    QString centavos = QStringLiteral("00");
};

// "Calcular reajuste" over the selected rows (the row `atual` when none is selected). Nothing when the
// value is 0. Answers whether rows were computed.
bool CalculaReajuste(std::vector<TLinhaReajuste> &linhas, int atual, const TParametrosReajuste &p);

struct TParametrosPromocional
{
    int base = 0; // "Preço de Venda" (discount), "Custo da Última Compra" (gross profit)
    platform::Currency desconto;
    platform::Currency lucro;
    QDate inicio;
    QDate fim;
    int arredondamento = arrNaoArredondar;
    QString centavos = QStringLiteral("00");
};

// "Aplicar": false with "Valor inválido." shown when the discount is not between 0 and 100 (exclusive) or
// the profit is negative.
bool AplicaPromocional(std::vector<TLinhaReajuste> &linhas, int atual, const TParametrosPromocional &p);

// "Remover valores": clears the promotional price, its dates and the new price of the selected rows.
void RemoveValoresReajuste(std::vector<TLinhaReajuste> &linhas, int atual);

struct TContextoGravacaoReajuste
{
    bool paginaReajuste = true;  // false: "Preço Promocional"
    bool origemEscolhida = true; // false: a wholesale base was chosen (the new price is the wholesale price)
    int casasDecPreco = 2;
    QString cnpjEmitente; // digits
    qint16 idFuncionario = 0;
    QString build;
    bool bMensagem = true;
    // Progress: rows done, total rows (called once per row).
    std::function<void(int, int)> progresso;
};

// "Gravar": checks every active row first ("Período inválido..." / "<descrição> está com valor negativo."),
// then writes prices, history rows, promotional prices and the audit row in one transaction; a failure
// rolls everything back and shows "Não foi possível gravar os dados.". Answers whether it was written.
bool GravaReajuste(platform::db::Connection &conexao, const std::vector<TLinhaReajuste> &linhas,
                   const TContextoGravacaoReajuste &contexto);

// The rows of the price-change report (new price above 0).
std::vector<TLinhaReajuste> LinhasRelatorioAlteracao(const std::vector<TLinhaReajuste> &linhas);

} // namespace tavil::backoffice
