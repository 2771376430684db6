#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"

namespace tavil::platform::db {
class Connection;
}

// The user's side of linking the import window's items to registered products: the state of the item
// buttons, a product chosen in the search ("Localizar"), undoing a link ("Desvincular", "Desvincular
// todos") and the rows picked by the status panels.
namespace tavil::backoffice {

// Which item buttons the current row allows (AtualizaBotoesItem).
struct TBotoesItemXml
{
    bool localizar = false, desvincular = false, editarProduto = false, fatorConversao = false,
         cadastrar = false, editarFornecedor = false, parametrizar = false, grade = false;
};
// `linha` -1: no current row (nothing loaded): every button off.
TBotoesItemXml EstadoBotoesItem(const TModeloXmlCompra &modelo, int linha);

// The first row of that situation, -1 when none (the panels "Localizar" 1, "Conferir" 2, "Conferido" 3).
int PrimeiraLinhaSituacao(const TModeloXmlCompra &modelo, int situacao);

// Characters a supplier's description may not take (typed into the grid: ignored).
bool CaractereRecusadoDescricaoXml(QChar c);

// A registered product as the link takes it.
struct TProdutoVinculoXml
{
    int idIdentificador = 0, idEstoque = 0;
    QString descricaoComNivel, unidade, ncm, gradeSerie, controlaLocais;
};
// The product identifier's data (its description with the grid levels); nothing when it does not exist.
std::optional<TProdutoVinculoXml> LeProdutoVinculoXml(platform::db::Connection &conexao, int idIdentificador);

// Links the row to the product chosen by the user: identifiers, description, unit only when the row had
// none, situation 3, the NCM difference recorded, NCM, grid and location flags; a row with fuel data
// writes TB_EST_PRODUTO_COMBUSTIVEL of the identifier (update or insert; a database error raises, the
// link stays).
void VinculaProdutoLocalizado(platform::db::Connection &conexao, TModeloXmlCompra &modelo, int linha,
                              const TProdutoVinculoXml &produto);

// The question after an unlink (caption "Atenção").
extern const QString kPerguntaDesvincularParametrizacao;

// Undoes the row's link: identifiers, description and supplier code cleared; outside an import
// declaration the unit, NCM and IPI go back to what the load read for the document item; situation 1.
// When the identifier has supplier links and the question is answered Yes, every link of that identifier
// (of every supplier) is deleted.
void DesvinculaItem(platform::db::Connection &conexao, TModeloXmlCompra &modelo, int linha);

// DesvinculaItem on every row of situation 2 or 3, in order.
void DesvinculaTodos(platform::db::Connection &conexao, TModeloXmlCompra &modelo);

} // namespace tavil::backoffice
