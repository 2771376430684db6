#pragma once

#include <QString>
#include <QVector>

#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"

namespace tavil::platform::db {
class Connection;
}

// Spreading an imported item of a colour/size product over its combinations ("Grade"): each combination
// is a product identifier; a missing one is created; the item's row becomes one row per combination.
namespace tavil::backoffice {

// One colour or size of the lists (TB_EST_PROD_NIVEL1 / TB_EST_PROD_NIVEL2, active, by description).
struct TNivelGradeXml
{
    int id = 0;
    QString descricao;
};
QVector<TNivelGradeXml> NiveisGradeXml(platform::db::Connection &conexao, int nivel);

// One row of the split (CDSALTERACAO).
struct TCombinacaoGradeXml
{
    int ID_NIVEL1 = 0; // 0: no colour chosen
    QString DESCNIVEL1;
    int ID_NIVEL2 = 0; // 0: no size chosen
    QString DESCNIVEL2;
    int RECNO = 0;
    Currency QTD_ITEM;
    int ID_IDENTIFICADOR = 0;
};

// The product's first combination with the chosen colour and/or size (a level not chosen is not
// compared); 0 when there is none.
int LocalizaCombinacaoGrade(platform::db::Connection &conexao, int idEstoque, int idNivel1, int idNivel2);

// Creates the combination (identifier and goods row with QTD_ATUAL 0, QTD_INICIO = the quantity and the
// levels) in one transaction, with the register controls; 0 after a failure (rolled back and told with
// "Não foi possível gravar os dados.\rEntre em contato com o suporte técnico.").
int CriaCombinacaoGrade(platform::db::Connection &conexao, int idEstoque, int idNivel1, int idNivel2,
                        const Currency &quantidade);

// The "Confirma" of the entry panel: the checks (message and false), then the combination found or
// created; the row takes its identifier and level names.
enum class TFalhaCombinacao { Nenhuma, SemNivel, SemQuantidade, Gravacao };
TFalhaCombinacao ConfirmaCombinacaoGrade(platform::db::Connection &conexao, int idEstoque,
                                         TCombinacaoGradeXml &combinacao);

// The item's quantity to spread: rounded to a whole number.
Currency QuantidadeGradeItem(const TItemXmlCompra &item);

// The OK of the dialog: the rows' quantities must add up to the item's quantity; otherwise "Quantidade
// difere do total de itens de grade informado para o item. " is shown and false returned.
bool ConfereTotalGrade(const QVector<TCombinacaoGradeXml> &combinacoes, const Currency &quantidade);

// Replaces the row by one row per combination: grid flag "X", identifier, description with the level
// names, quantity, unit value = the item's total / the spread quantity (four decimals), totals,
// QTD_TOTAL_GRADE; the further rows are copies of the row (added under FImportando).
void AplicaGradeItem(platform::db::Connection &conexao, TModeloXmlCompra &modelo, int linha,
                     const QVector<TCombinacaoGradeXml> &combinacoes, const Currency &quantidade);

} // namespace tavil::backoffice
