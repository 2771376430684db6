#pragma once

#include <QString>

#include "platform/core/currency.h"

// The records of a price table as the documents use it.
namespace tavil::shared {

enum TOper_TabPreco { totp_Desconto, totp_Acrescimo };
enum TAlterar_TabPreco { tatp_Desconto_Item, tatp_VlrUnitario_Item, tatp_NaoAlterou };
// Which of a manual discount or surcharge and the table's prevails.
enum TOper_Usar { tou_Usuario, tou_TabelaPreco, tou_Nenhuma };

struct TTabela_Preco
{
    int iID = 0;
    QString sNome;
    QString Status;
    TOper_TabPreco Operacao = totp_Desconto;
    TAlterar_TabPreco Alterar = tatp_NaoAlterou;
    TAlterar_TabPreco Alterar_Efetivo = tatp_NaoAlterou;
    platform::Currency cPerc_Dif;  // the percentage
    platform::Currency cQtd_Acima; // the minimum quantity (0: every quantity)
};

// Which item rows count: every row when either text is empty, else the rows whose field `sCampo` reads
// `sValor`.
struct TItemAtivo
{
    QString sCampo;
    QString sValor;
};

struct TResult_Aplicacao
{
    TAlterar_TabPreco Alterou = tatp_NaoAlterou;
    platform::Currency Percentual_Efetivo; // negative when a discount went through the unit value
    platform::Currency Valor_Aplicado;     // the line's discount, or the absolute change of its unit value
};

// One row of the price-table list (ID 0 with an empty name: no table).
struct TLinhaListaTabelaPreco
{
    int ID_TAB_PRECO = 0;
    QString DESCRICAO; // with " (Inativa)" for an inactive table
    platform::Currency VL_OPERACAO;
    platform::Currency QTD_ACIMA;
    int OPERACAO = 0;
    int ALTERAR = 0;
    QString STATUS;
};

// One line of a document as the application of a table sees it. `iRecNo` is the line's 1-based record
// number in the document; `sValorAtivo` the text of the field named by the rule of active rows.
struct TLinhaTabelaPreco
{
    int iRecNo = 0;
    int iID_Identif = 0;
    int iID_Tab_Preco = 0;
    platform::Currency cQtd;
    platform::Currency cVl_Unit;
    platform::Currency cVl_Desconto;
    QString sValorAtivo;
};

} // namespace tavil::shared
