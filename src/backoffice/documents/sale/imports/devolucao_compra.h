#pragma once

#include "platform/core/currency.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::sale_imports {

// A purchase line in the return picker: what was bought, what earlier returns (or imports) took and what
// is left to return now.
struct TLinhaDevolucao
{
    int ID_NFCITEM = 0;
    int ID_IDENTIFICADOR = 0;
    QString DESCRICAO, REFERENCIA, COD_BARRA;
    platform::Currency QTD_ITEM;       // bought, in the stock unit when returning
    platform::Currency QTD_DEVOLVIDA;  // already returned (imported), by invoices not cancelled
    platform::Currency QTD_DISPONIVEL; // to return now; loaded as QTD_ITEM - QTD_DEVOLVIDA
    platform::Currency Disponivel;     // the available quantity as loaded
    std::vector<int> seriais;          // ID_SERIAL of the serials chosen to go back with the line
};

// The lines of a purchase with the quantities already linked to sale invoices (status other than "C"/"X"):
// `TB_NFV_ITEM_DEVOLUCAO` when returning (quantities converted to the stock unit), `TB_NFV_ITEM_NFCOMPRA`
// when importing the purchase's items into a sale.
std::vector<TLinhaDevolucao> LinhasDevolucao(platform::db::Connection &conexao, int idNFCompra,
                                             bool importacao = false);

// The picker's OK check: empty when every line passes, else the warning of the first line refused (the picker
// then stays open).
QString ConfereQuantidadesDevolucao(const std::vector<TLinhaDevolucao> &linhas);

// The picker's line filter: a blank text lets every line through; up to 10 digits match the product
// identifier, any other text a description containing it (any case); an equal bar code, or a reference equal
// to the text in upper case, matches too. The text is compared as it stands.
bool LinhaAtendeFiltro(const TLinhaDevolucao &linha, const QString &texto);

// The values of a purchase line that a return carries.
struct TOrigemDevolucao
{
    int ID_NFCITEM = 0;
    int ID_NFCOMPRA = 0;
    int ID_IDENTIFICADOR = 0;
    QString DESCRICAO, CST, CSOSN;
    platform::Currency QTD_ITEM, VLR_UNIT, VLR_DESC, VLR_TOTAL;
    platform::Currency VLR_BC_ICMS, VLR_ICMS, POR_ICMS, VLR_IPI, POR_IPI, VLR_BC_ICMS_ST, VLR_ICMS_ST;
    platform::Currency VLR_PIS, VLR_COFINS, VLR_ISS, VLR_FRETE, VLR_SEGURO, VLR_DESPESA, VLR_ICM_DESO;
    // copied unchanged: the ICMS base reduction and the ST's rates, margin and base reduction
    platform::Currency POR_BC_ICMS, POR_BC_ICMS_ST, ALIQ_ST_ORIG, ALIQ_ST_DEST, MVA;
    // the line's PIS and COFINS rates and base shares, and its ICMS relief reason (0 none)
    platform::Currency POR_PIS, POR_BC_PIS, POR_COFINS, POR_BC_COFINS;
    int ID_MOTIVO_DESO = 0;
    // the product as the line goes out: its stock key, reference, NCM, PIS, COFINS and IPI codes, cost and
    // average prices, the purchase's unit, its stock places and benefit codes
    int ID_ESTOQUE = 0, COD_BENEF_CFOP = 0;
    QString REFERENCIA, NCM, CST_PIS, CST_COFINS, CST_IPI, UNI_MEDIDA, CONTROLA_LOCAIS, COD_BENEF,
        COD_BENEF_CFE, CENQ;
    // the purchase line's list price, tax classification, enquadramento and base codes, copied unchanged
    platform::Currency PRC_LISTA;
    QString CF, COD_ENQ, COD_BASE;
    platform::Currency PRC_CUSTO, PRC_MEDIO;
    // the product's own PIS and COFINS rates (what a line imported into a sale takes)
    platform::Currency PIS_PRODUTO, COFINS_PRODUTO;
};

// Reads a purchase line with its ICMS, ST, IPI, PIS, COFINS and ISS rows; the unit price and discount
// converted to the stock unit. No row: nullopt.
std::optional<TOrigemDevolucao> LeOrigemDevolucao(platform::db::Connection &conexao, int idNFCItem);

// A line's values for the returned quantity q of a line of Q: each source value × q ÷ Q.
struct TRateioDevolucao
{
    platform::Currency QTD_ITEM, VLR_UNIT, VLR_DESC, VLR_TOTAL;
    platform::Currency VLR_BC_ICMS, VLR_ICMS, VLR_IPI, VLR_BC_ICMS_ST, VLR_ICMS_ST;
    platform::Currency VLR_ICMS_ST_DG, VLR_BC_ICMS_ST_DG; // informative ST of a line already charged (CST 60)
    platform::Currency VLR_PIS, VLR_COFINS, VLR_ISS, VLR_FRETE, VLR_SEGURO, VLR_DESPESA, VLR_ICM_DESO;
};

TRateioDevolucao RateiaDevolucao(const TOrigemDevolucao &origem, platform::Currency quantidade);

// Line numbers as "1", "1 e 2", "1, 2 e 3".
QString JuntaNumerosItens(const std::vector<int> &numeros);
// The closing notice of a return, with the lines whose lots are to be adjusted.
QString MensagemConfirmaDevolucao(const std::vector<int> &itensAjustarLote);

} // namespace tavil::backoffice::sale_imports
