#pragma once

#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The technical sheet's item and copy rules without widgets: the allowed input types, the kilo/gram and
// litre/millilitre display, the cost of a quantity, the checks of an input, the copy factor texts and the
// scaling of a copied quantity.
namespace tavil::backoffice {

using platform::Currency;

enum class TCadastro_Copiar { cadFichaTecnica, cadPerguntas };
struct TMsgCadastro_Copiar
{
    QString s, Cadastro, Foi;
};
TMsgCadastro_Copiar TxtCad(TCadastro_Copiar cadastro);

// Raw material (1) and packaging (2).
QList<int> TipoItem_Permitidos();
bool TipoItem_Permitido(int tipoItem);
// "1, 2".
QString TiposPermitidosTexto();

// The quantity captions by unit: "KG" and "LT" show a second quantity in grams or millilitres.
struct TUnidadeQuantidade
{
    bool mostraQtd2 = false;
    QString lblQtd, lblQtd2;
};
TUnidadeQuantidade AjustaUnidadeQuantidade(const QString &uniMedida, bool temProduto);

// The second quantity of a quantity text ("0,250" -> "250"); empty when the text is not a number.
QString QtdParaQtd2(const QString &textoQtd);
// The quantity of a second-quantity text ("1500" -> "1,500").
QString Qtd2ParaQtd(const QString &textoQtd2);
// The cost of the quantity ("0,00" when the text is not a number), ",#0.00".
QString CustoDaQuantidade(Currency prcCusto, const QString &textoQtd);
// Leaving the quantity: ",#0.000", unless the product is sold whole and shows no second quantity.
QString FormataQtdSaida(const QString &textoQtd, bool vendaInteira);

// The refusal of an input product (pizza group, sold by size, in a composition), or empty.
QString ValidaInsumo(platform::db::Connection &conexao, int idEstoque);
// Whether the stock item (any of its identifiers) is a composed product (`principal`) or a component
// (`itens`) of a composition.
bool TemComposicao(platform::db::Connection &conexao, int idEstoque, bool principal, bool itens);

// The factor as written in its edit: a Currency text, or ",#0.000000" for a long fraction (one third).
QString MostraFator(double fator);
// "Informe o fator", "Igual a Atual", "Atual -66,6667%" or "Atual +50%".
QString TextoPercQtd(const QString &textoFator);
// A copied row: q = qtd × factor (4 decimals), its quantity q to 3 decimals and its cost prcCustoCad × q
// to 2 decimals, both half to even.
struct TQtdCopiada
{
    Currency qtd, custo;
};
TQtdCopiada QtdCopiada(Currency qtd, Currency fator, Currency prcCustoCad);
// The confirmation of a copy over rows that exist.
QString PerguntaSubstituir(TCadastro_Copiar cadastro, const QString &tamanhoAtual,
                           const QString &tamanhoOrigem);

} // namespace tavil::backoffice
