#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db
namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::shared {

// The document code of a receivable or payable: one letter for the origin, then the model, the series and
// the number (at least nine digits), e.g. N55001000000123 for sale invoice 123, model "55", series "1".
QString MontaDocumentoTitulo(int numero, const QString &modelo, const QString &serie, const QString &origem);

// Whether the sale invoice was converted from managerial coupons (a row of TB_GR_CONVERTIDO).
bool NotaConvertidaDeCupom(platform::db::Connection &conexao, int idNFVenda);
// Whether the converted invoice has no payment row (a payment id of 0 or null counts as none).
bool NotaConvertidaSemPagamento(platform::db::Connection &conexao, int idNFVenda);
// Whether the employee is active, has role 4 and also the supervisor role 5.
bool FuncionarioSupervisor(platform::db::Connection &conexao, int idFuncionario);
// Whether the issuing company's line of business is the optical store (26).
bool EmitenteRamoOtica(platform::db::Connection &conexao);
// Releases the optical prescriptions imported into a document (in `t` when given); true when at least one
// was released.
bool LiberaReceitasOticasDoDocumento(platform::db::Connection &conexao, int idDocumento,
                                     platform::db::Transaction *t = nullptr);

// Whether the current row of an open query of document items is a CFOP 5949 shipment of the benefit
// "RS052999" tied to an NFC-e receivable. The query needs a field "CFOP" and a benefit field (COD_BENEF or
// COD_BENEFICIO); field names are compared without regard to case.
bool RemessaCFOP5949Beneficiada(const platform::db::Query &itens);
// The same for the values of one item: its CFOP, benefit code and NFC-e receivable (0: none).
bool RemessaCFOP5949Beneficiada(const QString &cfop, const QString &beneficio, qint64 idCtaRecNFCe);
// The same for any row of an items dataset (false when it is closed or empty); the cursor stays.
bool RemessaCFOP5949Beneficiada(const platform::dataset::ClientDataSet &itens);

} // namespace tavil::shared
